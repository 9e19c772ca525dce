/*
 * Runs the wait for a bite as a loop of commands. On the owner's copy, Tick reels the lure and the
 * rod's detection callback reports a strike; both send commands, and OnFishEventReceived applies
 * what arrives to the rod, rig, line and fish. Hit stores the target fish, which blocks reeling
 * and turns a strike from a cancelled cast into a hook request. HookRequestSuccess leads to
 * Battle, HookRequestFailed and CastCancel to Idle. A command may leave the state in the middle of
 * a step, so the steps check that it is still current before they go on.
 */
#include "game/fishing/player/FishingPlayerWaitHitState.h"

#include "framework/core/Debug.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingEnvironment.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Command = FishingPlayer::Command;

namespace {
// Null while no match manager exists, so callers test the result instead of relying on an
// instance.
FishingManager* Manager() { return FishingManager::HasInstance() ? FishingManager::Instance() : nullptr; }
RoomValue FishIdArgument(int fishId) { return RoomValue::array({fishId}); }
} // namespace

// The cast gives null both for a missing rod and for one of another type, so each use tests it.
FishingRod* FishingPlayerWaitHitState::Rod() const { return dynamic_cast<FishingRod*>(player.Rod()); }
FishingHookRig* FishingPlayerWaitHitState::Rig() const { return dynamic_cast<FishingHookRig*>(player.HookRig()); }
FishingLine* FishingPlayerWaitHitState::Line() const { return player.Line(); }
bool FishingPlayerWaitHitState::IsCurrent() const { return owner.CurrentState() == this; }

// --- entry and exit ------------------------------------------------------------------------

void FishingPlayerWaitHitState::Enter() {
    FishingPlayerState::Enter();
    // The machine keeps one object per state and enters it again for later casts, so what the last
    // wait left behind is reset here.
    playingReelEffect = false;
    targetFish = nullptr;
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) hand->HoldRod();
    if (FishingLine* line = Line()) line->ChangeState(FishingLine::State::OnWater);
    if (FishingHookRig* rig = Rig()) rig->ChangeDriftState();
    if (!player.IsMine()) return;
    if (FishingRod* rod = Rod()) {
        Engine::Ref<FishingPlayer> self(&player);
        FishingPlayerWaitHitState* state = this;
        // The routine belongs to the rod and stops on Exit; the player outlives its states.
        rod->StartHookDetection([self, state] {
            if (self.Get() && state->IsCurrent()) state->OnHookDetected();
        });
    }
    waitNavigateTime = 0.0f;
}

void FishingPlayerWaitHitState::Exit() {
    FishingPlayerState::Exit();
    if (FishingRod* rod = Rod()) {
        rod->StopReelingSound();
        // Enter starts detection on the owner's copy only, so on other copies there may be nothing
        // to stop.
        if (rod->IsHookDetecting()) rod->StopHookDetection();
    }
    if (FishingHookRig* rig = Rig()) {
        rig->StopSplashDownEffect();
        rig->StopFloatingEffect();
        rig->StopPullEffect();
        rig->ResetModelPosition();
    }
    // Only the owner's copy shows notice marks. The whole fish list is walked, not just the
    // targetable fish, so that a mark also goes from a fish that has since stopped being
    // targetable.
    if (!player.IsMine()) return;
    if (FishingManager* manager = Manager())
        for (FishingFish* fish : manager->GetFishList()) fish->StopTargetableNoticeEffect();
}

// --- each frame ----------------------------------------------------------------------------

void FishingPlayerWaitHitState::Tick() {
    FishingPlayerState::Tick();
    if (!player.IsMine()) return;
    UpdateFishTargetableNotice();
    // Reeling may bring the lure back and leave the state.
    if (IsCurrent()) UpdateReeling();
    if (IsCurrent()) UpdateNavigator();
}

void FishingPlayerWaitHitState::UpdateFishTargetableNotice() {
    FishingManager* manager = Manager();
    FishingHookRig* rig = Rig();
    if (!manager || !rig) return;
    const auto bait = rig->BaitMasterData();
    if (!bait) return;
    const Engine::Vector3 lure = rig->GetTransform().Position();
    // Squared to match the distance below: 2.5 m becomes 6.25, and a fish 2 m away in x and 1.5 m
    // in z gives exactly 6.25 and still shows its mark.
    const float noticeSqr = FISH_NOTICE_DISTANCE * FISH_NOTICE_DISTANCE;
    for (FishingFish* fish : manager->GetTargetableFishList()) {
        // Fish that do not take this bait are passed over, their effect neither started nor
        // stopped.
        if (!fish->IsTargetableBait(*bait)) continue;
        if (FishingBaitTargeting::HorizontalSqrDistance(lure, fish->GetTransform().Position()) <= noticeSqr)
            fish->PlayTargetableNoticeEffect();
        else
            fish->StopTargetableNoticeEffect();
    }
}

void FishingPlayerWaitHitState::UpdateReeling() {
    const InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    const bool confirm = input && input->inputBindings &&
                         (input->inputBindings->confirmButton.Pressed() || input->inputBindings->confirmButton.Holding());
    FishingRod* rod = Rod();
    // A biting fish blocks reeling even while the button is held; control then falls through to
    // the code that settles the line and stops the sound.
    if (!targetFish && confirm) {
        ReelLine();
        if (!IsCurrent()) return;  // the lure came back
        // The flag starts the sound once per stretch of reeling instead of on every frame.
        if (!playingReelEffect) {
            playingReelEffect = true;
            if (rod) rod->PlayReelingSound();
        }
        return;
    }
    if (FishingLine* line = Line()) line->ChangeState(FishingLine::State::OnWater);
    if (playingReelEffect) {
        playingReelEffect = false;
        if (rod) rod->StopReelingSound();
    }
}

void FishingPlayerWaitHitState::UpdateNavigator() {
    waitNavigateTime += player.GetWorld().time.deltaTime;
    // The timer also runs while reeling or during a bite, and restarts from zero after each hint,
    // dropping any excess over the span.
    if (waitNavigateTime <= NAVIGATE_TIME_SPAN) return;
    waitNavigateTime = 0.0f;
    if (FishingNavigatorManager::HasInstance()) FishingNavigatorManager::Instance()->PlayHookWait();
}

void FishingPlayerWaitHitState::ReelLine() {
    FishingRod* rod = Rod();
    FishingHookRig* rig = Rig();
    if (!rod || !rig) return;
    const Engine::Vector3 lure = rig->GetTransform().Position();
    const Engine::Vector3 tip = rod->Tip() ? rod->Tip()->Position() : rod->GetTransform().Position();
    const Engine::Vector3 towards = tip - lure;
    // With the lure exactly at the tip there is no direction, and normalising a zero vector would
    // divide by zero.
    if (Engine::Math::SqrMagnitude(towards) > 0.0f) {
        // The vertical share is dropped after normalising: a tip high above the lure reels it slower.
        const Engine::Vector3 d = glm::normalize(towards);
        // With the tip 3 m ahead and 4 m above, the horizontal share is 0.6, so a 0.02 s frame
        // moves the lure 0.012 m. The lure keeps its height.
        const Engine::Vector3 step = Engine::Vector3(d.x, 0.0f, d.z) * REELING_SPEED * player.GetWorld().time.deltaTime;
        player.SendFishingEvent(Command::UpdateHookRigPosition, RoomValue::array({Platform::ToRoomValue(lure + step)}));
    }
    // The position command may already have been applied here and its effects may have left the
    // state; a cancel must not follow then.
    if (!IsCurrent()) return;
    // Read again rather than computed from the step, so the test uses where the rig really is.
    const Engine::Vector3 now = rig->GetTransform().Position();
    const bool onWater = FishingEnvironment::HasInstance() && FishingEnvironment::Instance()->IsOnWater(now);
    const Engine::Transform* head = player.HeadTransform();
    const bool home = head && FishingBaitTargeting::HorizontalSqrDistance(now, head->Position()) < REELING_CANCEL_SQR_DISTANCE;
    // Either reason ends the cast: the lure has left the water, or it is within 1 m of the head
    // horizontally. Without a head transform only the water test counts.
    if (!onWater || home) player.SendFishingEvent(Command::CastCancel);
}

// --- commands ------------------------------------------------------------------------------

void FishingPlayerWaitHitState::OnFishEventReceived(Command command, const RoomValue& parameters) {
    // The base sees each command first; this switch then adds the ones that matter while waiting,
    // and an argument that cannot be read leaves its command without effect here.
    FishingPlayerState::OnFishEventReceived(command, parameters);
    // The receiver has checked every argument's kind.
    switch (command) {
        case Command::CastCancel: CastCancel(); break;
        case Command::Hit:
            if (auto id = FishingPlayer::IntArgument(parameters)) Hit(*id);
            break;
        case Command::HitCancel: HitCancel(); break;
        case Command::HookRequestSuccess:
            if (auto id = FishingPlayer::IntArgument(parameters)) HookSuccess(*id);
            break;
        case Command::HookRequestFailed:
            if (auto id = FishingPlayer::IntArgument(parameters)) HookFailed(*id);
            break;
        case Command::UpdateHookRigPosition:
            if (auto position = FishingPlayer::VectorArgument(parameters)) UpdateHookRigPosition(*position);
            break;
        default: break;
    }
}

void FishingPlayerWaitHitState::UpdateHookRigPosition(const Engine::Vector3& position) {
    if (FishingLine* line = Line()) line->ChangeState(FishingLine::State::Reeling);
    // The command carries an absolute position, so a copy that missed an earlier step still ends
    // up in the right place.
    if (FishingHookRig* rig = Rig()) rig->GetTransform().SetPosition(position);
}

void FishingPlayerWaitHitState::Hit(int fishId) {
    FishingManager* manager = Manager();
    FishingFish* fish = manager ? manager->GetFish(fishId) : nullptr;
    // Stored on every copy and before the null test, so an unknown id also clears the previous
    // target.
    targetFish = fish;
    if (!fish) {
        DEBUG_LOG_WARNING("Player {0} got a bite of fish {1}, which is not in the match", player.Id(), fishId);
        return;
    }
    if (!player.IsMine()) return;
    if (FishingHookRig* rig = Rig()) {
        rig->PlayHitEffect();
        rig->PlayFishReadySound();
        rig->PlayPullEffect();
    }
    fish->PlayShadowBaitAnimation();
    if (FishingHookRig* rig = Rig()) rig->Sink();
}

void FishingPlayerWaitHitState::HitCancel() {
    FishingFish* fish = targetFish.Get();
    // Without a target there is no bite to end, so a repeated HitCancel changes nothing.
    if (!fish) return;
    if (player.IsMine())
        if (FishingHookRig* rig = Rig()) {
            rig->Float();
            rig->StopPullEffect();
        }
    // Only the client that owns the fish changes its movement, while the wait time is reset on
    // every copy.
    if (fish->IsMine()) fish->ChangeMoveActivity();
    fish->ResetWaitTime();
    targetFish = nullptr;
}

void FishingPlayerWaitHitState::OnHookDetected() {
    if (FishingFish* fish = targetFish.Get())
        HookRequest(fish->Id());
    else
        player.SendFishingEvent(Command::CastCancel);
}

void FishingPlayerWaitHitState::HookRequest(int fishId) {
    FishingManager* manager = Manager();
    FishingFish* fish = manager ? manager->GetFish(fishId) : nullptr;
    // The fish is looked up afresh by id: one that is gone from the match or already in a battle
    // is answered with HookRequestFailed. The state changes only when that answer is received.
    const bool hooked = fish && !fish->IsBattleState();
    player.SendFishingEvent(hooked ? Command::HookRequestSuccess : Command::HookRequestFailed, FishIdArgument(fishId));
}

void FishingPlayerWaitHitState::HookSuccess(int fishId) {
    FishingManager* manager = Manager();
    // Set before the change of state, because ChangeState enters Battle and the target should be
    // in place by then.
    player.SetTargetFish(manager ? manager->GetFish(fishId) : nullptr);
    ChangeBattleState();
}

void FishingPlayerWaitHitState::HookFailed(int /*fishId*/) {
    if (FishingHookRig* rig = Rig()) rig->Catch();
    ChangeIdleState();
}

void FishingPlayerWaitHitState::CastCancel() {
    // Every copy handles CastCancel, so the master client alone sends the HitCancel that ends a
    // running bite; otherwise each copy would send one.
    if (targetFish && Platform::RoomService::Of(player.GetWorld()).IsMasterClient())
        player.SendFishingEvent(Command::HitCancel);
    if (FishingHookRig* rig = Rig()) rig->Catch();
    ChangeIdleState();
}

void FishingPlayerWaitHitState::ChangeBattleState() { owner.ChangeState(FishingPlayerStateMachine::State::Battle); }
void FishingPlayerWaitHitState::ChangeIdleState() { owner.ChangeState(FishingPlayerStateMachine::State::Idle); }

} // namespace ZUNT::VR::Morv
