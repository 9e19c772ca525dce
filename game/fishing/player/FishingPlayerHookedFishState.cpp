/*
 * Runs the time between a won fight and the return to Idle. Enter, on every copy, lands the fish,
 * aims the tackle at it and records the catch; the owner's Tick then steps from the result through
 * the cooler-box count to the stash. That last step sends an event, and it is the handling of this
 * event, not the timer, that takes a copy to Idle. Exit undoes the aiming, hides the windows and
 * forgets the fish, and also covers leaving early.
 */
#include "game/fishing/player/FishingPlayerHookedFishState.h"

#include "framework/interaction/input/InputManager.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/windows/FishingUIManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

/// Where the line ends and the rig points: at the fish, or back at the float.
void AimTackle(FishingPlayer& player, Engine::Transform* target) {
    // The rig and the line are aimed together so that both agree on the end point; a missing one
    // is skipped.
    if (auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig())) rig->SetTargetTransform(target);
    if (FishingLine* line = player.RequireLine("the line running to the landed fish")) line->SetTargetTransform(target);
}

} // namespace

void FishingPlayerHookedFishState::Enter() {
    FishingPlayerState::Enter();
    elapsedTime = 0.0f;
    subState = SubState::Result;
    FishingFish* fish = player.TargetFish();
    // The target fish may be missing. The state then still runs through its windows, without a
    // landing or a new entry in the list.
    if (fish) {
        fish->ChangeLandedState();
        AimTackle(player, fish->MouthTransform());
    }
    if (auto* drone = dynamic_cast<FishingDrone*>(player.Drone())) drone->ChangeCatchFishState();
    if (fish && fish->Info()) {
        FishingNavigatorManager::Instance()->FishHooked(
            FishingNavigatorPlayer{player.Index(), player.GetEventName(), player.HeadTransform()}, *fish->Info());
        player.AddCatchedFishInfo(*fish->Info());
    }
    if (player.IsMine()) {
        if (auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig())) rig->StopPullOkSound();
        FishingBGMManager::Instance()->PlayResult();
    }
}

void FishingPlayerHookedFishState::Tick() {
    // The other copies keep no timers and wait for the stash event.
    if (!player.IsMine()) return;
    const float dt = player.GetWorld().time.deltaTime;
    // Read once per tick, and the switch handles one sub-state per tick, so a single reading
    // cannot close both windows.
    const bool confirm = ConfirmPressed();
    FishingUIManager* ui = FishingUIManager::Instance();
    switch (subState) {
    case SubState::Result:
        elapsedTime += dt;
        // A press at 2.5 s is ignored and one at 3.2 s closes the window; without a press it
        // closes on the first tick past 10 s.
        if ((elapsedTime > RESULT_MIN_SECONDS && confirm) || elapsedTime > RESULT_MAX_SECONDS) {
            // The cooler-box time starts here, as the result window begins to hide, so the hiding
            // counts towards its one-second minimum.
            elapsedTime = 0.0f;
            subState = SubState::CoolerBox;
            const Engine::Ref<FishingPlayer> owner(&player);
            ui->HideResultWindow([owner, this] {
                // Only while the catch is still being shown.
                if (!owner || owner->StateMachine().CurrentState() != this || subState != SubState::CoolerBox) return;
                FishingUIManager::Instance()->ShowResultCoolerBoxWindow(static_cast<int>(owner->CaughtFishInfoList()->size()),
                                                                        owner->GetCoolerBoxCapacity());
            });
        }
        break;
    case SubState::CoolerBox:
        elapsedTime += dt;
        if ((elapsedTime > COOLER_BOX_MIN_SECONDS && confirm) || elapsedTime > COOLER_BOX_MAX_SECONDS) {
            // Must be set before the send. Exit runs inside it and, on finding any other
            // sub-state, would send the drone its own stash event in addition to the one below.
            subState = SubState::Stash;
            ui->HideResultCoolerBoxWindow();
            // This copy leaves to Idle inside the send.
            player.SendFishingEvent(FishingPlayer::Command::StashFish);
            if (auto* drone = dynamic_cast<FishingDrone*>(player.Drone())) drone->SendDroneEvent(FishingDrone::Command::StashFish);
        }
        break;
    case SubState::Stash: break;
    }
}

void FishingPlayerHookedFishState::OnFishEventReceived(FishingPlayer::Command command, const Platform::RoomValue& parameters) {
    FishingPlayerState::OnFishEventReceived(command, parameters);
    // An event that arrives after this state has been left must not force the player back to Idle.
    if (command == FishingPlayer::Command::StashFish && player.StateMachine().CurrentState() == this) ChangeIdleState();
}

void FishingPlayerHookedFishState::ChangeIdleState() { player.ChangeIdleState(); }

void FishingPlayerHookedFishState::Exit() {
    FishingPlayerState::Exit();
    // In a ceremony everything below is skipped, so the target fish, the aiming and the windows
    // stay as they are.
    if (InCeremony()) return;
    if (player.IsMine()) {
        // Left before the stash (the match's end, say): the drone still stows the fish.
        if (subState != SubState::Stash)
            if (auto* drone = dynamic_cast<FishingDrone*>(player.Drone())) drone->SendDroneEvent(FishingDrone::Command::StashFish);
        // Both windows are hidden because an early exit can come during either of them.
        FishingUIManager::Instance()->HideResultWindow();
        FishingUIManager::Instance()->HideResultCoolerBoxWindow();
        FishingBGMManager::Instance()->ChangeNormal();
    }
    auto* rig = dynamic_cast<FishingHookRig*>(player.HookRig());
    // Without a rig there is no float to aim at, and the line's target is cleared.
    AimTackle(player, rig ? rig->FloatTopAnchor() : nullptr);
    if (FishingFish* fish = player.TargetFish()) {
        fish->StopHookedSplashEffect();
        fish->StopJumpEffect();
    }
    // Comes last, since the effects above are stopped through this same reference.
    player.SetTargetFish(nullptr);
}

} // namespace ZUNT::VR::Morv
