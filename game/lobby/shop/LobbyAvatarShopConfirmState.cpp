/*
 * Puts up the question for an avatar item and turns the answer into a state change: submit leads
 * to AvatarShopPurchase, cancel back to AvatarShop.
 */
#include "game/lobby/shop/LobbyAvatarShopConfirmState.h"

#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopConfirmState::Enter() {
    LobbyState::Enter();
    using S = LobbyStateMachine::LobbyState;
    LobbyUIManager::Instance()->ShowAvatarShopConfirm(
        false, [this] { owner.ChangeState(S::AvatarShopPurchase); }, [this] { owner.ChangeState(S::AvatarShop); });
}

} // namespace ZUNT::VR::Morv
