/*
 * Opens the tutorial with a chain of callbacks: greeting, drone flight, turn to the player, white
 * fade, then TutorialStep1Idle. Each link starts the next, so a step that cannot run has to call
 * its successor itself or the tutorial would stall. The links are wrapped by the guard that Enter
 * restarts.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialListenMoveState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

void FishingPlayerTutorialListenMoveState::Enter() {
    FishingPlayerState::Enter();
    // Must come before the callbacks are wrapped, as they belong to the entry begun here.
    guard.Begin();
    if (!player.IsMine()) return;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_TELEPORT_STEP_1);
    Support::FishingHands();
    // The guide calls back exactly once, also when it does not play the greeting.
    Support::Callback next = guard.Guard(*this, player, [this] { OnGreetingFinished(); });
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTutorialGreeting(next);
    else next();
}

void FishingPlayerTutorialListenMoveState::Exit() {
    FishingPlayerState::Exit();
    if (player.IsMine()) TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_TELEPORT_STEP_2);
}

void FishingPlayerTutorialListenMoveState::OnGreetingFinished() {
    TutorialManager* tutorial = Support::Tutorial();
    Engine::Transform* drone = Support::DroneTransform(player);
    Support::Callback arrived = guard.Guard(*this, player, [this] { OnDroneArrived(); });
    // Without a manager or a drone the flight is skipped and the lesson goes straight to the fade.
    if (!tutorial || !drone) {
        arrived();
        return;
    }
    const Engine::Vector3 destination = tutorial->GetTeleportPosition(0);
    // The drone is held by a Ref and the manager is looked up again on landing, since either may
    // be gone by then. The second turn is worked out at that point, from where the drone and the
    // camera are after the flight.
    tutorial->FlyDrone(drone, destination, DRONE_MOVE_SECS, Support::FacingFlat(drone->Position(), destination),
                       DRONE_TURN_SECS, [arrived, drone = Engine::Ref<Engine::Transform>(drone)] {
                           TutorialManager* t = Support::Tutorial();
                           Engine::Transform* d = drone.Get();
                           if (!t || !d) {
                               arrived();
                               return;
                           }
                           t->TurnDrone(d, Support::FacingFlat(d->Position(), Support::CameraPosition()), DRONE_TURN_SECS,
                                        arrived);
                       });
}

void FishingPlayerTutorialListenMoveState::OnDroneArrived() {
    Support::WhiteFade(guard.Guard(*this, player,
                                   [this] {
                                       // Place 0 is used for the guide, the effect and the landing
                                       // area, and it is also where the drone flew. Change them
                                       // together.
                                       Support::MoveNavigator(0);
                                       if (TutorialManager* tutorial = Support::Tutorial()) {
                                           tutorial->ShowMovementEffect(Support::DroneTransform(player), 0);
                                           tutorial->EnableTeleportArea(0);
                                           tutorial->ShowRootGuide();
                                       }
                                   }),
                       guard.Guard(*this, player, [this] { owner.ChangeState(PlayerState::TutorialStep1Idle); }));
}

} // namespace ZUNT::VR::Morv
