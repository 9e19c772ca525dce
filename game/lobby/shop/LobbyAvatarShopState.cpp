/*
 * Runs the avatar list while the state is active: Enter sets the controller tooltip and shows the
 * window, Tick pages it by swipes, and Exit puts the lobby's tooltip back. Both ways out of the
 * window hide it first and then change state.
 */
#include "game/lobby/shop/LobbyAvatarShopState.h"

#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopState::Enter() {
    LobbyState::Enter();
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip("LobbyShop");
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayShopRodNavigator();
    using S = LobbyStateMachine::LobbyState;
    LobbyUIManager::Instance()->ShowAvatarShop(
        [this](const std::shared_ptr<const MasterShopItem>& item) {
            LobbyUIManager::Instance()->HideAvatarShop();
            // The selection is stored before the state changes, because the purchase state takes
            // its item from the shop manager and receives nothing from this callback.
            ShopManager::Instance()->ChangeSelectShopItem(item);
            owner.ChangeState(S::AvatarShopConfirm);
        },
        [this] {
            LobbyUIManager::Instance()->HideAvatarShop();
            owner.ChangeState(S::Shop);
        });
}

void LobbyAvatarShopState::Exit() {
    LobbyState::Exit();
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip("Lobby");
}

void LobbyAvatarShopState::Tick() {
    LobbyState::Tick();
    const TouchpadBinding* touchpad = CurrentTouchpad();
    // Without a touchpad there is no swipe to read, and the list keeps its page.
    if (!touchpad) return;
    if (touchpad->SwipedLeft()) LobbyUIManager::Instance()->NextAvatarShopShowIndex();
    else if (touchpad->SwipedRight()) LobbyUIManager::Instance()->PrevAvatarShopShowIndex();
}

} // namespace ZUNT::VR::Morv
