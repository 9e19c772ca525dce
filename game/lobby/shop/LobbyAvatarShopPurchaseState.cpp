#include "game/lobby/shop/LobbyAvatarShopPurchaseState.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopPurchaseState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("avatar purchase");
}

} // namespace ZUNT::VR::Morv
