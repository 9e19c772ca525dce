#include "game/lobby/rooms/LobbyMyRoomSelectState.h"

namespace ZUNT::VR::Morv {

void LobbyMyRoomSelectState::Enter() {
    LobbyModeSelectableState::Enter();
    LeaveUnbuiltScreen("own room");
}

} // namespace ZUNT::VR::Morv
