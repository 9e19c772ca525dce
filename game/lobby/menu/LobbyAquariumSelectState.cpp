#include "game/lobby/menu/LobbyAquariumSelectState.h"

namespace ZUNT::VR::Morv {

void LobbyAquariumSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    LeaveUnbuiltScreen("aquarium");
}

} // namespace ZUNT::VR::Morv
