/*
 * Carries the player through a quick teleport: entering prompts the player by voice and tooltip
 * and opens point selection, and either outcome, a landing or a failure, plays its own line and
 * returns the player to Idle.
 */
#include "game/fishing/FishingPlayerEasyTeleportState.h"

#include "game/fishing/FishingPlayerStateMachine.h"
#include "game/fishing/FishingTeleportManager.h"
#include "game/guidance/ControllerTooltipManager.h"
#include "game/guidance/FishingNavigatorManager.h"

namespace ZUNT::VR::Morv {

void FishingPlayerEasyTeleportState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    FishingNavigatorManager::Instance()->Play(SPEECH_START);
    FishingTeleportManager::Instance()->EnablePointSelect();
    ControllerTooltipManager::Instance()->SetTooltip(TOOLTIP);
}

void FishingPlayerEasyTeleportState::OnTeleported(const Engine::Vector3& position) {
    FishingPlayerTeleportBaseState::OnTeleported(position);
    FishingNavigatorManager::Instance()->Play(SPEECH_DONE);
    ChangeIdleState();
}

// No base handler is called here, unlike after a landing; the spoken line and the return to Idle
// are all that a failure needs.
void FishingPlayerEasyTeleportState::OnTeleportFailed() {
    FishingNavigatorManager::Instance()->Play(SPEECH_FAILED);
    ChangeIdleState();
}

void FishingPlayerEasyTeleportState::ChangeIdleState() { owner.ChangeState(FishingPlayerStateMachine::State::Idle); }

} // namespace ZUNT::VR::Morv
