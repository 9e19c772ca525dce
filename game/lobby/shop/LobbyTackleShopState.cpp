/*
 * Runs the steps common to the tackle shops, with currentState as the gate: swipes, choices and
 * cancelling work only in Select. A choice leads to a locked item's message or to the derived
 * shop's confirmation. After a purchase, the purchase window leads to the equip hint, and closing
 * that returns to Select. The dialog callbacks capture this, so the state object must outlive
 * them.
 */
#include "game/lobby/shop/LobbyTackleShopState.h"

#include <utility>

#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/foundation/ui/TouchpadInput.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

namespace {
constexpr const char* SHOP_TOOLTIP = "LobbyShop";
constexpr const char* LOBBY_TOOLTIP = "Lobby";
} // namespace

void LobbyTackleShopState::Enter() {
    LobbyState::Enter();
    currentState = State::Select;
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip(SHOP_TOOLTIP);
}

void LobbyTackleShopState::Exit() {
    LobbyState::Exit();
    if (ControllerTooltipManager* tooltips = ControllerTooltipManager::Instance()) tooltips->SetTooltip(LOBBY_TOOLTIP);
}

void LobbyTackleShopState::Tick() {
    LobbyState::Tick();
    if (currentState != State::Select) return;
    // There may be no touchpad to read, in which case the list simply doesn't page this tick.
    const TouchpadBinding* touchpad = CurrentTouchpad();
    if (!touchpad) return;
    if (touchpad->SwipedLeft()) ShowNextIndex();
    else if (touchpad->SwipedRight()) ShowPreviousIndex();
}

void LobbyTackleShopState::OnSelect(const std::shared_ptr<const MasterShopItem>& item, bool hasNewUnlockedItem) {
    // A second choice while a message or a confirmation is on its way is dropped.
    if (currentState != State::Select || !item) return;
    if (hasNewUnlockedItem) UserDataManager::Instance()->Save();
    ShopManager* shop = ShopManager::Instance();
    if (item->IsUnlocked()) {
        // Must precede ShowConfirm, which works on the shop manager's selected item.
        shop->ChangeSelectShopItem(item);
        ShowConfirm();
        return;
    }
    // Set before the message opens so that further choices, swipes and cancels are dropped until
    // it is closed.
    currentState = State::Message;
    shop->Dialogs().ShowMessage(ShopManager::GetUnlockRequirementText(*item), [this] {
        ShopManager::Instance()->Dialogs().HideMessage({});
        currentState = State::Select;
    });
}

void LobbyTackleShopState::OnCancel(bool hasNewUnlockedItem) {
    if (currentState != State::Select) return;
    if (hasNewUnlockedItem) UserDataManager::Instance()->Save();
    // The state changes only in the hide callback, so the shop's window is closed before the
    // counter takes over.
    HideShop([this] { owner.ChangeState(LobbyStateMachine::LobbyState::Shop); });
}

void LobbyTackleShopState::ShowPurchaseWindow(const std::string& name, int count, std::function<void()> equip) {
    LobbyUIManager* ui = LobbyUIManager::Instance();
    ui->ShowShopPurchaseWindow(
        true,
        [this, equip = std::move(equip)] {
            // Equipping comes before the save so that the save includes it. The cancel handler
            // below skips both but goes on to the same hint.
            if (equip) equip();
            UserDataManager::Instance()->Save();
            LobbyUIManager::Instance()->HideShopPurchaseWindow([this] { ShowEquipHint(); }, false);
        },
        [this] { LobbyUIManager::Instance()->HideShopPurchaseWindow([this] { ShowEquipHint(); }, false); }, name, count);
}

void LobbyTackleShopState::ShowEquipHint() {
    ShopManager::Instance()->Dialogs().ShowEquipHint([this] {
        // The list is rebuilt before Select is restored, so a rod just bought already reads as
        // sold out when choosing resumes.
        UpdateItems();
        ShopManager::Instance()->Dialogs().HideEquipHint({});
        currentState = State::Select;
    });
}

} // namespace ZUNT::VR::Morv
