#include "game/lobby/results/LobbyFishingResultState.h"

namespace ZUNT::VR::Morv {

void LobbyFishingResultState::Enter() {
    LobbyState::Enter();
    LeaveUnbuiltScreen("result");
}

} // namespace ZUNT::VR::Morv
