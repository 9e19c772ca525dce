#include "game/lobby/menu/LobbyFishingMapSelectState.h"

namespace ZUNT::VR::Morv {

void LobbyFishingMapSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    LeaveUnbuiltScreen("map");
}

} // namespace ZUNT::VR::Morv
