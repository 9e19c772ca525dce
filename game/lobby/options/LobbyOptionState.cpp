#include "game/lobby/options/LobbyOptionState.h"

namespace ZUNT::VR::Morv {

void LobbyOptionState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("options");
}

} // namespace ZUNT::VR::Morv
