#include "game/lobby/menu/LobbyFishingAreaSelectState.h"

namespace ZUNT::VR::Morv {

void LobbyFishingAreaSelectState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("area");
}

} // namespace ZUNT::VR::Morv
