/*
 * Runs one catch as two coroutines started on the drone. CatchRoutine begins in Enter, hovers,
 * descends, grabs, lifts and scans, then ends with the fish still held; StashRoutine begins when
 * the stash command arrives, carries the fish over the box, drops it and switches the machine to
 * idle. Both work on the fish and player captured in Enter, and look the fish up again after a
 * wait before touching it, because the match can lose it while they are suspended. Exit resets
 * what either may have left on, so the state can be left midway.
 */
#include "game/fishing/drone/FishingDroneCatchFishState.h"

#include <string>

#include "framework/core/Debug.h"
#include "game/fishing/drone/FishingCoolerBox.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/drone/FishingDroneStateMachine.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/foundation/room/NetworkedEffectContainer.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/sound/SoundObject.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;
using Platform::RoomValue;

namespace {

// Null without an environment, a place for this seat or a box beneath it, so callers test the
// result.
FishingCoolerBox* CoolerBoxOf(const FishingPlayer& player) {
    if (!FishingEnvironment::HasInstance()) return nullptr;
    Engine::Transform* place = FishingEnvironment::Instance()->GetCoolerBoxTransform(player.Index());
    return place ? place->Owner().GetComponentInChildren<FishingCoolerBox>(true) : nullptr;
}

} // namespace

// The fish counts only if the match lists this very object under its view id; a different fish
// under the same id fails the comparison. A missing manager also counts as gone.
FishingFish* FishingDroneCatchFishState::FishInMatch() {
    FishingFish* f = fish.Get();
    FishingManager* manager = FishingManager::Find();
    if (f && !f->IsDestroyRequested() && manager && manager->GetFish(f->ViewId()) == f) return f;
    // Gone from the match by another path: never carried or stowed from here on.
    fish = nullptr;
    return nullptr;
}

void FishingDroneCatchFishState::RemoveFishFromMatch() {
    FishingFish* f = fish.Get();
    // Cleared before the manager is called, so anything that leads back here during the removal
    // finds no fish.
    fish = nullptr;
    if (!f) return;
    // The match ignores a fish it no longer lists, so a fish is stowed once.
    if (FishingManager* manager = FishingManager::Find()) manager->RemoveFish(*f);
}

void FishingDroneCatchFishState::Enter() {
    FishingDroneState::Enter();
    FishingManager* manager = FishingManager::Find();
    player = manager ? manager->GetPlayer(drone.OwnerId()) : nullptr;
    // Captured once per catch; a later change of the player's target does not redirect the drone.
    // With no fish the routine still starts but returns at once.
    fish = player ? player->TargetFish() : nullptr;
    if (FishingPlayer* p = player.Get())
        if (FishingCoolerBox* box = CoolerBoxOf(*p)) box->PlayOpenAnimation();
    catchRoutine = drone.StartRoutine(CatchRoutine());
}

// The waits add up to 2.5 seconds before the scan: 1.0 pause, 0.5 to the hover, 0.2 for the hand,
// 0.3 down and 0.5 up. Each move's duration equals the wait after it, so changing one means
// changing both.
Engine::Routine FishingDroneCatchFishState::CatchRoutine() {
    FishingFish* f = FishInMatch();
    if (!f || !player) co_return;
    const Engine::Vector3 target = f->GetLandedJumpTargetPosition();
    // Start and target are read before the first wait, and the later heights derive from them, not
    // from where the drone happens to be.
    const Engine::Vector3 start = drone.GetTransform().Position();
    const Engine::Vector3 hover(target.x, start.y, target.z);
    // Kept as a Ref and resolved after the wait, since the head may no longer exist by then.
    const Engine::Ref<Engine::Transform> head(player->HeadTransform());
    co_await Engine::WaitForSeconds{1.0f};

    if (!FishInMatch()) co_return;
    drone.Move(hover, 0.5f);
    if (Engine::Transform* h = head.Get()) {
        Engine::Vector3 toHead = h->Position() - hover;
        toHead.y = 0.0f;
        // With the head almost directly above or below the hover, the flattened vector has no
        // usable direction to normalise, so the drone keeps its rotation.
        if (M::SqrMagnitude(toHead) > 1e-8f) drone.Rotate(M::LookRotation(M::Normalize(toHead)), 0.5f);
    }
    co_await Engine::WaitForSeconds{0.5f};

    if (!FishInMatch()) co_return;
    drone.ShowHand();
    co_await Engine::WaitForSeconds{0.2f};

    if (!FishInMatch()) co_return;
    drone.Move(target, 0.3f);
    co_await Engine::WaitForSeconds{0.3f};

    // Fetched again because the pointer taken before the waits may be stale.
    f = FishInMatch();
    if (!f) co_return;
    drone.Grab();
    if (Engine::Transform* body = f->BodyAnchor()) drone.HoldObject(*body, Engine::Vector3(0.0f, -0.18f, 0.0f));
    if (FishingPlayer* p = player.Get())
        if (FishingLine* line = p->RequireLine("the line going slack in the drone's grip")) line->ChangeState(FishingLine::State::Idle);
    // A bigger fish hangs from a higher hover.
    drone.Move(Engine::Vector3(target.x, start.y - 0.5f + 0.5f * f->SurfaceScale(), target.z), 0.5f);
    co_await Engine::WaitForSeconds{0.5f};

    f = FishInMatch();
    if (!f) {
        // Unlike the earlier early returns, this one comes after the grab, so the hold must be
        // undone first.
        drone.ReleaseObject();
        co_return;
    }
    drone.PlayScanLightEffect();
    drone.StartHandRotation();
    // Only the owner's client gets the light and result window; the other copies just scan.
    if (drone.IsMine()) {
        drone.PlayUILightEffect();
        FishingPlayer* p = player.Get();
        if (p && p->TargetFish() && f->Info())
            FishingUIManager::Instance()->ShowResultWindow(*f->Info(), p->GetRecordedFishGradePoint(f->Info()->fishId));
    }
}

void FishingDroneCatchFishState::OnDroneEventReceived(int command, const RoomValue&) {
    if (command != static_cast<int>(FishingDrone::Command::StashFish)) return;
    // One stash per catch.
    if (stashRoutine.IsRunning()) return;
    // Stops the catch at whichever wait it has reached, so the two routines never steer the drone
    // together.
    drone.StopRoutine(catchRoutine);
    stashRoutine = drone.StartRoutine(StashRoutine());
}

Engine::Routine FishingDroneCatchFishState::StashRoutine() {
    if (drone.IsMine()) drone.StopUILightEffect();
    co_await Engine::WaitForSeconds{0.5f};

    drone.StopScanFishSound();
    drone.StopHandRotation();
    // If the fish has gone, the flight to the box is skipped, but the hand is still put away and
    // the machine still goes idle.
    if (FishInMatch() && player) {
        // Without a box place the drone simply rises 1 unit where it is.
        Engine::Vector3 box = drone.GetTransform().Position();
        if (Engine::Transform* boxPlace = FishingEnvironment::Instance()->GetFishBoxTransform(player->Index())) box = boxPlace->Position();
        drone.Move(Engine::Vector3(box.x, drone.GetTransform().Position().y + 1.0f, box.z), 0.5f);
        drone.RotateToDefaultRotation(0.5f);
        // Twice the length of the move, leaving half a second of hovering above the box before the
        // drop.
        co_await Engine::WaitForSeconds{1.0f};
    }

    // Released first because the loop below sets the body's position itself.
    drone.ReleaseObject();
    drone.HideHand();
    drone.StopScanLightEffect();
    // The drop: the fish falls under gravity into the box, as long as it is still in the match.
    float speed = 0.0f;
    // Without a player or box place, the fall ends at height 0.
    Engine::Vector3 boxPosition(0.0f);
    if (player)
        if (Engine::Transform* boxPlace = FishingEnvironment::Instance()->GetFishBoxTransform(player->Index()))
            boxPosition = boxPlace->Position();
    while (FishingFish* f = FishInMatch()) {
        Engine::Transform* body = f->BodyAnchor();
        Engine::Transform* mouth = f->MouthTransform();
        // The mouth, not the body's origin, decides when the fish has reached the box. A missing
        // transform ends the fall but not the stash: the fish is still removed below.
        if (!body || !mouth || mouth->Position().y <= boxPosition.y) break;
        const float dt = drone.GetWorld().time.deltaTime;
        // Speed grows before it is applied: at 0.02 s per frame the first step is 0.00392 units
        // and the second 0.00784.
        speed += 9.8f * dt;
        body->SetPosition(body->Position() - Engine::Vector3(0.0f, speed * dt, 0.0f));
        co_await Engine::NextFrame();
    }
    if (FishingFish* f = FishInMatch()) {
        f->StopPichipichiAnimation();
        RemoveFishFromMatch();
    }
    if (FishingPlayer* p = player.Get()) p->PlayFishBoxFishGetEffect();
    co_await Engine::WaitForSeconds{1.0f};
    // This routine is the one ending: the state's exit must not stop it from inside.
    finishingStash = true;
    drone.StateMachine().ChangeState(FishingDroneStateMachine::State::Idle);
}

void FishingDroneCatchFishState::Exit() {
    FishingDroneState::Exit();
    if (FishingPlayer* p = player.Get())
        if (FishingCoolerBox* box = CoolerBoxOf(*p)) box->PlayCloseAnimation();
    // Routines stop before the resets below, so a suspended step cannot grab or light up again
    // afterwards.
    drone.StopRoutine(catchRoutine);
    if (!finishingStash) drone.StopRoutine(stashRoutine);
    // Cleared because this same state object serves the next catch.
    finishingStash = false;
    drone.ReleaseObject();
    drone.HideHand();
    drone.StopHandRotation();
    drone.ReturnToDefaultTransform(0.5f);
    drone.StopScanFishSound();
    drone.StopScanLightEffect();
    drone.StopUILightEffect();
    if (drone.IsMine()) {
        FishingUIManager::Instance()->HideResultWindow();
        FishingUIManager::Instance()->HideResultCoolerBoxWindow();
    }
    // Already null after a completed stash; set here only when the state is left early, and then
    // the fish leaves the match too.
    if (fish) RemoveFishFromMatch();
}

// Just takes the fish out of the match; no animation, motion or window call is made during
// teardown.
void FishingDroneCatchFishState::OnTeardown() {
    if (fish && FishingManager::Find()) RemoveFishFromMatch();
}

} // namespace ZUNT::VR::Morv
