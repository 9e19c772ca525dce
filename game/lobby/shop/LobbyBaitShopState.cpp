#include "game/lobby/shop/LobbyBaitShopState.h"

namespace ZUNT::VR::Morv {

void LobbyBaitShopState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("bait shop");
}

} // namespace ZUNT::VR::Morv
