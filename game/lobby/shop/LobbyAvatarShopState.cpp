#include "game/lobby/shop/LobbyAvatarShopState.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("avatar shop");
}

} // namespace ZUNT::VR::Morv
