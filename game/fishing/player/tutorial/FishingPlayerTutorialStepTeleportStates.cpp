/*
 * Carries the player through three teleport lessons: each state turns pointing on, waits for a
 * landing, and hands over to the next idle or, at the end, to the first cast. The shared base owns
 * the entry guard, the landed flag, the failure route and the drone flight; the lesson states ask
 * its TakeLanding before reacting to a landing. The first two landings move the player on this
 * client alone and change state from a fade callback, while the third moves the seat and changes
 * state at once.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialStepTeleportStates.h"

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
using PlayerState = FishingPlayerStateMachine::State;

// --- every lesson's teleport -------------------------------------------------------------------------

void FishingPlayerTutorialStepTeleportState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    guard.Begin();
    landed = false;
    if (player.IsMine()) EnablePointing();
}

void FishingPlayerTutorialStepTeleportState::Exit() {
    FishingPlayerTeleportBaseState::Exit();
    // landed is not consulted, so the step is reported whichever way the local player leaves.
    if (player.IsMine()) TutorialManager::UpdateTutorialStep(leaveStep);
}

void FishingPlayerTutorialStepTeleportState::EnablePointing() {
    FishingTeleportManager::Instance()->EnablePointSelect();
    Support::ControllerHands();
}

bool FishingPlayerTutorialStepTeleportState::TakeLanding() {
    // Both a remote player's copy and a repeat are refused. Releasing twice during one fade gives
    // true with landed set, then false, so the sound, fade and drone flight start once.
    if (!player.IsMine() || landed) return false;
    landed = true;
    return true;
}

void FishingPlayerTutorialStepTeleportState::OnTeleportFailed() {
    // Once landed, the landing decides the next state; going to idleState here would undo it.
    if (!player.IsMine() || landed) return;
    owner.ChangeState(idleState);
}

void FishingPlayerTutorialStepTeleportState::SendDroneOn(int nextStep, const Engine::Vector3& playerPosition) {
    TutorialManager* tutorial = Support::Tutorial();
    Engine::Transform* drone = Support::DroneTransform(player);
    // With either missing no flight starts, and the next marker and landing area are not set up
    // either, as that is done on arrival.
    if (!tutorial || !drone) return;
    const Engine::Vector3 destination = tutorial->GetTeleportPosition(nextStep);
    // Uses WhilePlayerLives rather than guard, because the fade may have moved the player on to
    // the next state before the drone arrives, and the next lesson still needs its marker and
    // area.
    tutorial->FlyDrone(drone, destination, DRONE_MOVE_SECS, Support::FacingFlat(destination, playerPosition),
                       DRONE_TURN_SECS, Support::EntryGuard::WhilePlayerLives(player, [this, nextStep] {
                           // Manager and drone are looked up again on arrival instead of keeping
                           // the pointers from the start of the flight.
                           if (TutorialManager* t = Support::Tutorial()) {
                               t->ShowMovementEffect(Support::DroneTransform(player), nextStep);
                               t->EnableTeleportArea(nextStep);
                           }
                       }));
}

// --- the first lesson ----------------------------------------------------------------------------------

FishingPlayerTutorialStep1TeleportState::FishingPlayerTutorialStep1TeleportState(FishingPlayerStateMachine& machine,
                                                                                 FishingPlayer& player)
    : FishingPlayerTutorialStepTeleportState(machine, player, PlayerState::TutorialStep1Idle,
                                             MorvConstants::TUTORIAL_TELEPORT_STEP_3) {}

void FishingPlayerTutorialStep1TeleportState::Enter() {
    FishingPlayerTutorialStepTeleportState::Enter();
    // Without this, an entry left while the selection was valid would make the next entry ignore
    // its first valid frame.
    selecting = false;
    if (!player.IsMine()) return;
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialTeleportPointing();
    ControllerTooltipManager::Instance()->SetTooltip("FishingEasyTeleport");
}

void FishingPlayerTutorialStep1TeleportState::Tick() {
    FishingPlayerTutorialStepTeleportState::Tick();
    if (!player.IsMine()) return;
    FishingTeleportManager* teleport = FishingTeleportManager::Instance();
    const bool valid = teleport && teleport->IsValidSelection();
    // Keeps the guide and cue from restarting each frame. A missing teleport manager reads as an
    // invalid selection, so with selecting still false it returns here.
    if (valid == selecting) return;
    selecting = valid;
    TutorialManager* tutorial = Support::Tutorial();
    Engine::Transform* anchor = tutorial ? tutorial->GetTeleportGuideTransform(0) : nullptr;
    if (valid) {
        if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialTeleportEnd();
        Support::ShowControllerGuide("TutorialTeleportStep1_2", anchor);
    } else {
        Support::ShowControllerGuide("TutorialTeleportStep1_1", anchor);
    }
}

void FishingPlayerTutorialStep1TeleportState::OnTeleported(const Engine::Vector3& position) {
    if (!TakeLanding()) return;
    // Seen here only: the lessons' landings are no one else's business.
    player.PlayTeleportFreeSE();
    player.UpdatePositionOnlyPlayer(position);
    Support::HideControllerGuide();
    if (TutorialManager* tutorial = Support::Tutorial()) tutorial->HideMovementEffect();
    // The first callback moves the navigator and plays its cue; the second changes state. Until
    // then this state stays current, which is why repeated landings need TakeLanding.
    Support::WhiteFade(guard.Guard(*this, player,
                                   [] {
                                       Support::MoveNavigator(1);
                                       if (FishingNavigatorManager* guide = Support::Guide())
                                           guide->PlayTutorialTeleportComplete();
                                   }),
                       guard.Guard(*this, player, [this] {
                           TutorialManager* tutorial = Support::Tutorial();
                           // Must go up here, as entering Step2Idle shows no guide itself; it asks
                           // for the turn that Step2Idle then watches for.
                           Support::ShowControllerGuide("TutorialTeleportStep2_1",
                                                        tutorial ? tutorial->GetTeleportGuideTransform(1) : nullptr);
                           owner.ChangeState(PlayerState::TutorialStep2Idle);
                       }));
    // Index 1 is the second lesson's destination; its landing area is enabled when the drone gets
    // there.
    SendDroneOn(1, position);
}

// --- the second lesson ------------------------------------------------------------------------------------

FishingPlayerTutorialStep2TeleportState::FishingPlayerTutorialStep2TeleportState(FishingPlayerStateMachine& machine,
                                                                                 FishingPlayer& player)
    : FishingPlayerTutorialStepTeleportState(machine, player, PlayerState::TutorialStep2Idle,
                                             MorvConstants::TUTORIAL_TELEPORT_STEP_4) {}

void FishingPlayerTutorialStep2TeleportState::OnTeleported(const Engine::Vector3& position) {
    if (!TakeLanding()) return;
    player.PlayTeleportFreeSE();
    player.UpdatePositionOnlyPlayer(position);
    if (TutorialManager* tutorial = Support::Tutorial()) tutorial->HideMovementEffect();
    Support::WhiteFade(guard.Guard(*this, player,
                                   [] {
                                       // Place 3 follows the place 2 used for the turn in
                                       // Step2Idle, even if that turn was never noticed.
                                       Support::MoveNavigator(3);
                                       if (FishingNavigatorManager* guide = Support::Guide())
                                           guide->PlayTutorialSecondTeleportComplete();
                                       // Unlike in the first lesson, the guide is hidden inside
                                       // the fade and only if active, since noticing the turn has
                                       // already hidden it.
                                       if (ControllerGuideManager* controllerGuide = Support::ControllerGuide();
                                           controllerGuide && controllerGuide->IsActive())
                                           controllerGuide->Hide({});
                                   }),
                       guard.Guard(*this, player, [this] { owner.ChangeState(PlayerState::TutorialStep3Idle); }));
    SendDroneOn(2, position);
}

// --- the last lesson -----------------------------------------------------------------------------------------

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
    if (TutorialManager* tutorial = Support::Tutorial()) {
        tutorial->HideMovementEffect();
        // Read after UpdatePosition, so that the anchor is the one belonging to the new seat.
        // Without an environment home is null and no flight starts.
        const Engine::Transform* home = FishingEnvironment::HasInstance()
                                            ? FishingEnvironment::Instance()->GetDronePositionAnchor(player.Index())
                                            : nullptr;
        // Position and rotation both take DRONE_MOVE_SECS, and the empty callback means no further
        // marker or area follows.
        if (Engine::Transform* drone = Support::DroneTransform(player); drone && home)
            tutorial->FlyDrone(drone, home->Position(), DRONE_MOVE_SECS, home->Rotation(), DRONE_MOVE_SECS, {});
    }
    owner.ChangeState(PlayerState::TutorialFirstCast);
}

} // namespace ZUNT::VR::Morv
