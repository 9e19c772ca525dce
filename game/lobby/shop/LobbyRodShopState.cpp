#include "game/lobby/shop/LobbyRodShopState.h"

namespace ZUNT::VR::Morv {

void LobbyRodShopState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("rod shop");
}

} // namespace ZUNT::VR::Morv
