/*
 * Supplies what the lessons' teleports share: turning pointing on at entry, accepting one landing,
 * falling back to idle on failure, reporting the tutorial step on exit and sending the drone
 * ahead. The derived states call TakeLanding first in OnTeleported, and the landed flag it sets
 * keeps a second landing or a late failure from acting.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportState.h"

#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;

void FishingPlayerTutorialStepTeleportState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    guard.Begin();
    // Cleared on each entry, or a landing from an earlier entry would block this one.
    landed = false;
    if (player.IsMine()) EnablePointing();
}

void FishingPlayerTutorialStepTeleportState::Exit() {
    FishingPlayerTeleportBaseState::Exit();
    if (player.IsMine()) TutorialManager::UpdateTutorialStep(leaveStep);
}

void FishingPlayerTutorialStepTeleportState::EnablePointing() {
    FishingTeleportManager::Instance()->EnablePointSelect();
    Support::ControllerHands();
}

bool FishingPlayerTutorialStepTeleportState::TakeLanding() {
    if (!player.IsMine() || landed) return false;
    landed = true;
    return true;
}

void FishingPlayerTutorialStepTeleportState::OnTeleportFailed() {
    // After a landing the lesson is already on its way to the next state, so a failed release must
    // not drop back to idle.
    if (!player.IsMine() || landed) return;
    owner.ChangeState(idleState);
}

void FishingPlayerTutorialStepTeleportState::SendDroneOn(int nextStep, const Engine::Vector3& playerPosition) {
    TutorialManager* tutorial = Support::Tutorial();
    Engine::Transform* drone = Support::DroneTransform(player);
    if (!tutorial || !drone) return;
    const Engine::Vector3 destination = tutorial->GetTeleportPosition(nextStep);
    // The turn is computed from the destination, not the drone's present place, so it faces the
    // player on arrival.
    tutorial->FlyDrone(drone, destination, DRONE_MOVE_SECS, Support::FacingFlat(destination, playerPosition),
                       DRONE_TURN_SECS, Support::EntryGuard::WhilePlayerLives(player, [this, nextStep] {
                           if (TutorialManager* t = Support::Tutorial()) {
                               t->ShowMovementEffect(Support::DroneTransform(player), nextStep);
                               t->EnableTeleportArea(nextStep);
                           }
                       }));
}

} // namespace ZUNT::VR::Morv
