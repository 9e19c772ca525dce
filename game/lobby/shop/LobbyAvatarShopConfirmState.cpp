#include "game/lobby/shop/LobbyAvatarShopConfirmState.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopConfirmState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("avatar shop confirmation");
}

} // namespace ZUNT::VR::Morv
