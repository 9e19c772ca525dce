#include "game/lobby/rooms/LobbyUserLevelListState.h"

namespace ZUNT::VR::Morv {

void LobbyUserLevelListState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("level list");
}

} // namespace ZUNT::VR::Morv
