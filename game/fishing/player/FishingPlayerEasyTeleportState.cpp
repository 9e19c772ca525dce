/*
 * Starts point selection for a teleport and waits for the base state's report of how it went.
 * Success and failure each play their own speech and then change to Idle.
 */
#include "game/fishing/player/FishingPlayerEasyTeleportState.h"

#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerEasyTeleportState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    FishingNavigatorManager::Instance()->Play(SPEECH_START);
    // The base Enter has already run here, and selection is enabled before the hands switch to
    // controller mode.
    FishingTeleportManager::Instance()->EnablePointSelect();
    FishingHandManager::Instance()->SetControllerMode();
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP);
}

void FishingPlayerEasyTeleportState::OnTeleported(const Engine::Vector3& position) {
    // The base handles the new position before the speech and the change of state.
    FishingPlayerTeleportBaseState::OnTeleported(position);
    FishingNavigatorManager::Instance()->Play(SPEECH_DONE);
    ChangeIdleState();
}

void FishingPlayerEasyTeleportState::OnTeleportFailed() {
    FishingNavigatorManager::Instance()->Play(SPEECH_FAILED);
    ChangeIdleState();
}

void FishingPlayerEasyTeleportState::ChangeIdleState() { owner.ChangeState(FishingPlayerStateMachine::State::Idle); }

} // namespace ZUNT::VR::Morv
