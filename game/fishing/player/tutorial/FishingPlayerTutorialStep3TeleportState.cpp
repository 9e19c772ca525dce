/*
 * Ends the teleport lessons: the landing becomes the player's seat and play moves straight to the
 * first cast. Unlike the two earlier landings there is no white fade, so the sound, seat, guide,
 * drone and state change are all dealt with in one OnTeleported call.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStep3TeleportState.h"

#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

// Failure returns to TutorialStep3Idle; Exit reports TUTORIAL_TELEPORT_STEP_5.
FishingPlayerTutorialStep3TeleportState::FishingPlayerTutorialStep3TeleportState(FishingPlayerStateMachine& machine,
                                                                                 FishingPlayer& player)
    : FishingPlayerTutorialStepTeleportState(machine, player, PlayerState::TutorialStep3Idle,
                                             MorvConstants::TUTORIAL_TELEPORT_STEP_5) {}

void FishingPlayerTutorialStep3TeleportState::Enter() {
    FishingPlayerTutorialStepTeleportState::Enter();
    if (!player.IsMine()) return;
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayMoveMode();
}

void FishingPlayerTutorialStep3TeleportState::OnTeleported(const Engine::Vector3& position) {
    if (!TakeLanding()) return;
    player.PlayTeleportFreeSE();
    // The fishing spot: the seat itself moves there, and with it the drone's home.
    player.UpdatePosition(position);
    Support::HideControllerGuide();
    if (TutorialManager* tutorial = Support::Tutorial()) tutorial->HideMovementEffect();
    // Must follow UpdatePosition, or the drone would head for the home of the old seat. A player
    // without a drone skips this.
    if (FishingDrone* drone = player.Drone()) drone->ReturnToDefaultTransform(DRONE_MOVE_SECS);
    // Kept last so the landing is fully handled before the first cast state takes over.
    owner.ChangeState(PlayerState::TutorialFirstCast);
}

} // namespace ZUNT::VR::Morv
