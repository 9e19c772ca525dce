/*
 * Resets the tackle between casts and waits for the player to cast, open the menu, leave or
 * teleport. Enter prepares line, rig and free hand on every copy, then starts input and cast
 * detection on the owner's. A detected throw is not carried out directly: it goes out as an event,
 * and each copy performs it on receiving that event. The owner's rig later reports success or
 * failure, which travels the same way and leads to WaitHit or back to Idle. Exit stops the cast
 * detection that Enter started.
 */
#include "game/fishing/player/FishingPlayerStates.h"

#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingHandManager.h"
#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/ui/ControllerTooltipManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/RoomValue.h"

namespace ZUNT::VR::Morv {

namespace {

using MachineState = FishingPlayerStateMachine::State;
using Command = FishingPlayer::Command;

// Asks whether the input manager exists before fetching it; callers get null when there is no
// manager or it has no bindings.
const InputBindings* Bindings() {
    InputManager* input = InputManager::HasInstance() ? InputManager::Instance() : nullptr;
    return input ? input->inputBindings.get() : nullptr;
}

bool IsCompetition() {
    const FishingManager* manager = FishingManager::Find();
    return manager && manager->IsCompetition();
}

} // namespace

void FishingPlayerIdleState::Enter() {
    FishingPlayerTeleportBaseState::Enter();
    // A new stay in Idle allows one cast. The flag set in Cast keeps the buttons from acting while
    // the lure is in flight.
    casted = false;
    disableInput = true;

    FishingHookRig* rig = FishingHookRig::Of(player);
    FishingLine* line = player.Line();
    if (line) {
        line->ChangeState(FishingLine::State::Idle);
        // The line and the rig may still be aimed elsewhere from the state before, so both are
        // pointed back at the float; without a rig the line gets no target.
        line->SetTargetTransform(rig ? rig->FloatTopAnchor() : nullptr);
    }
    if (rig) {
        rig->SetTargetTransform(rig->FloatTopAnchor());
        rig->ShowLure();
        rig->ChangeState(FishingHookRig::LureState::Idle);
    }
    if (FishingPlayerEmptyHand* hand = player.EmptyHand()) {
        hand->ReleaseRod();
        hand->ReleaseReel();
    }
    if (rig) rig->ShowHook();

    // Everything above is what all players see. From here on it concerns the local player's
    // interface, sound and input.
    if (!player.IsMine()) return;
    if (rig) rig->StopPullOkSound();
    ControllerTooltipManager::Instance()->SetTooltip("Default");
    FishingHandManager::Instance()->SetFishingMode();
    // Only snap turns while fishing: the arc is the teleport state's.
    FishingTeleportManager::Instance()->DisablePointSelect();
    if (FishingBGMManager::HasInstance()) {
        FishingBGMManager::Instance()->ChangeNormal();
        FishingBGMManager::Instance()->StopBattle();
    }
    // The rod's routine may outlive this copy of the player at the end of a match.
    if (FishingRod* rod = FishingRod::Of(player))
        rod->StartCastDetection([this, alive = Engine::Ref<FishingPlayer>(&player)](const Engine::Vector3& force) {
            if (alive) OnCastDetected(force);
        });

    // A used-up bait never reaches a cast; a full cooler box asks once whether to leave.
    if (UserDataManager::Instance()->Player().IsEmptyActiveBait()) {
        // These changes come at the end of Enter so that what Exit undoes, the cast detection, has
        // already been started; detection started after the change would go on running outside
        // Idle.
        ChangeSwitchDefaultBaitState();
    } else if (player.IsCoolerBoxFull() && !shownCoolerBoxFullWindow) {
        // Set before leaving, so a player who comes back to Idle with the box still full is not
        // sent straight out again. A later throw is still turned away in OnCastDetected.
        shownCoolerBoxFullWindow = true;
        ChangeLeaveState();
    }
}

void FishingPlayerIdleState::Exit() {
    FishingPlayerTeleportBaseState::Exit();
    // Without this a swing made in another state could still be reported as a cast.
    if (FishingRod* rod = FishingRod::Of(player)) rod->StopCastDetection();
}

void FishingPlayerIdleState::Tick() {
    FishingPlayerTeleportBaseState::Tick();
    if (!player.IsMine()) return;
    const InputBindings* bindings = Bindings();
    if (!bindings) return;
    const ButtonBinding& cancel = bindings->cancelButton;
    const ButtonBinding& confirm = bindings->confirmButton;
    // Even with cancel untouched, the first tick only clears the flag and the buttons count from
    // the next one. While cancel is held, confirm is ignored too.
    if (disableInput) {
        // The press that brought the player back here must not act when it is let go.
        if (!cancel.Pressed() && !cancel.Holding() && !cancel.Released()) disableInput = false;
        return;
    }
    if (casted) return;
    // Release is tested before the long hold, and in a competition the hold is ruled out. There,
    // holding cancel past the limit does nothing by itself and letting go opens the menu;
    // elsewhere the hold leaves Idle before the release is seen.
    if (cancel.Released()) {
        ChangeGlobalMenuState();
    } else if (cancel.HeldFor(MorvConstants::BUTTON_LONG_PRESS_TIME) && !IsCompetition()) {
        ChangeLeaveState();
    } else if (confirm.HeldFor(MorvConstants::BUTTON_LONG_PRESS_TIME)) {
        ChangeEasyTeleportState();
    }
}

void FishingPlayerIdleState::OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) {
    FishingPlayerTeleportBaseState::OnFishEventReceived(command, parameters);
    switch (command) {
        case Command::Cast:
            // Parameters that do not hold a vector are ignored, and the player stays ready to
            // cast.
            if (auto force = FishingPlayer::VectorArgument(parameters)) Cast(*force);
            break;
        case Command::CastSuccess: CastSuccess(); break;
        case Command::CastFailed: CastFailed(); break;
        default: break;
    }
}

// --- state changes -------------------------------------------------------------------------------

void FishingPlayerIdleState::ChangeSwitchDefaultBaitState() { owner.ChangeState(MachineState::SwitchDefaultBait); }
void FishingPlayerIdleState::ChangeIdleState() { owner.ChangeState(MachineState::Idle); }
void FishingPlayerIdleState::ChangeGlobalMenuState() { owner.ChangeState(MachineState::GlobalMenu); }
void FishingPlayerIdleState::ChangeLeaveState() { owner.ChangeState(MachineState::Leave); }
void FishingPlayerIdleState::ChangeEasyTeleportState() { owner.ChangeState(MachineState::EasyTeleport); }

void FishingPlayerIdleState::ChangeWaitHitState() {
    // The speech belongs to the local player, while the state change below happens on every copy.
    if (player.IsMine() && FishingNavigatorManager::HasInstance())
        FishingNavigatorManager::Instance()->Play(SPEECH_CAST_SUCCESS);
    owner.ChangeState(MachineState::WaitHit);
}

// --- the cast --------------------------------------------------------------------------------------

void FishingPlayerIdleState::OnCastDetected(Engine::Vector3 force) {
    // With a full box the throw is dropped before anything is sent, so the other copies never see
    // it.
    if (player.IsCoolerBoxFull()) {
        ChangeLeaveState();
        return;
    }
    player.SendFishingEvent(Command::Cast, Platform::RoomValue::array({Platform::ToRoomValue(force)}));
}

// Reached through the Cast event on every copy. The owner's copy plays the sound and really throws
// the rig, the others only pose it, and all of them switch the line to its cast state.
void FishingPlayerIdleState::Cast(Engine::Vector3 force) {
    casted = true;
    FishingHookRig* rig = FishingHookRig::Of(player);
    FishingRod* rod = FishingRod::Of(player);
    if (player.IsMine()) {
        // The squared length is compared with squared limits, which saves a square root. A force
        // of (3, 0, 4) gives 25 and stands for a strength of 5, so new limits must be squared as
        // well.
        const float squared = Engine::Math::SqrMagnitude(force);
        if (rod) {
            if (squared < CAST_SHORT_SQR_FORCE) rod->PlayCastShortSound();
            else if (squared < CAST_MIDDLE_SQR_FORCE) rod->PlayCastMiddleSound();
            else rod->PlayCastLongSound();
        }
        if (rig && rod) {
            const Engine::Transform* tip = rod->Tip();
            // The throw starts at the rod's tip, or at the rod's own position when it has no tip.
            rig->Cast(tip ? tip->Position() : rod->GetTransform().Position(), force,
                      [this, alive = Engine::Ref<FishingPlayer>(&player)](bool success) {
                          // The result comes after the flight, when the player may no longer
                          // exist, so the reference is tested before this state is used.
                          if (alive) OnCastFinished(success);
                      });
        }
    } else if (rig) {
        // The other copies show the lure thrown; the owner's updates carry it from there.
        rig->ShowLure();
        rig->UnjointRod();
        rig->SetCastedRigPosition();
    }
    if (FishingLine* line = player.Line()) line->ChangeState(FishingLine::State::Cast);
}

void FishingPlayerIdleState::OnCastFinished(bool success) {
    // The outcome is not applied here but in OnFishEventReceived, so the owner changes state by
    // the same path as the other copies.
    player.SendFishingEvent(success ? Command::CastSuccess : Command::CastFailed);
}

void FishingPlayerIdleState::CastSuccess() { ChangeWaitHitState(); }

void FishingPlayerIdleState::CastFailed() {
    // Enter is where casted is cleared and the tackle reset, so another cast depends on this
    // change running it again.
    ChangeIdleState();
    if (!player.IsMine()) return;
    if (FishingNavigatorManager::HasInstance()) FishingNavigatorManager::Instance()->Play(SPEECH_CAST_FAILED);
    if (FishingLine* line = player.Line()) line->ChangeState(FishingLine::State::Idle);
}

} // namespace ZUNT::VR::Morv
