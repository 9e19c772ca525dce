/*
 * Teaches the first fight in two parts, reeling and then lifting. Enter puts up the reeling guide,
 * Tick keeps the touchpad highlight in step with the fish, and Attack switches to the lift guide
 * once the processor reports the fish ready. The attackable flag gates the presses, while
 * shownControllerGuide tells Tick whether the reeling guide is up. Guide swaps finish in a guarded
 * callback, so they can land some time after the call that asked for them.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialFirstBattleState.h"

#include "framework/interaction/input/InputManager.h"
#include "game/fishing/drone/FishingDrone.h"
#include "game/fishing/fish/FishingFish.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;
using ButtonType = ControllerGuideManager::ButtonType;

namespace {

// The cast gives null for no drone or for one of another type, and then nothing is stopped.
void StopDroneLight(const FishingPlayer& player) {
    if (auto* drone = dynamic_cast<FishingDrone*>(player.Drone())) drone->StopUILightEffect();
}

} // namespace

// --- the tutorial's fight -----------------------------------------------------------------------

// --- the fight lesson ---------------------------------------------------------------------------

void FishingPlayerTutorialFirstBattleState::Enter() {
    FishingPlayerBattleState::Enter();
    guard.Begin();
    attackable = true;
    shownControllerGuide = false;
    fishInCircle = false;
    Support::StartTutorialFight(player, battleProcessor, targetFish.Get());
    if (!player.IsMine()) return;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_FISHING_STEP_3);
    ReplaceControllerGuide("TutorialBattle");
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTellBattleTechnique();
}

// The new guide is shown from the callback of the hide, so the two do not overlap. The callback
// keeps the bare eventName pointer, so pass a string literal or other text that outlives the wait.
void FishingPlayerTutorialFirstBattleState::ReplaceControllerGuide(const char* eventName) {
    Support::HideControllerGuide(guard.Guard(*this, player, [this, eventName] {
        TutorialManager* tutorial = Support::Tutorial();
        if (!tutorial) return;
        Support::ShowControllerGuide(eventName, tutorial->GetFishingTutorialAnchor());
        // The touchpad lights only while the fish is in the circle.
        if (ControllerGuideManager* controllerGuide = Support::ControllerGuide())
            controllerGuide->StopButtonAnimation(ButtonType::Touchpad);
        // Compares the text, not the pointer. "TutorialBattle" turns the highlight on in Tick;
        // "TutorialPull" leaves it off.
        shownControllerGuide = std::string_view(eventName) == "TutorialBattle";
    }));
}

void FishingPlayerTutorialFirstBattleState::Exit() {
    FishingPlayerBattleState::Exit();
    // Voids a guide swap still waiting for its hide, which would otherwise put a guide up after
    // the lesson has ended.
    guard.Begin();
    if (!player.IsMine()) return;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_FISHING_STEP_4);
    Support::HideControllerGuide();
}

void FishingPlayerTutorialFirstBattleState::Tick() {
    FishingPlayerBattleState::Tick();
    // The base tick may already have changed the state, and the rest must not touch the guide of
    // the next one.
    if (!player.IsMine() || owner.CurrentState() != this) return;
    // A lift wait that ran out leaves the fish at no strength: reeling must wear it out again, or the
    // lesson could never be finished.
    if (!attackable && !battleProcessor.IsLiftWaiting()) attackable = true;
    if (!shownControllerGuide) return;
    const bool inCircle = battleProcessor.IsFishInCircle();
    // Acts on changes alone: for in, in, out the highlight starts on the first tick, is left alone
    // on the second and stops on the third. As fishInCircle is not updated while the guide is
    // down, a fish already inside when it appears still counts as a change.
    if (inCircle == fishInCircle) return;
    fishInCircle = inCircle;
    ControllerGuideManager* controllerGuide = Support::ControllerGuide();
    if (!controllerGuide) return;
    if (inCircle) {
        controllerGuide->PlayButtonAnimation(ButtonType::Touchpad);
    } else {
        controllerGuide->StopButtonAnimation(ButtonType::Touchpad);
        controllerGuide->ResetButtonAnimation(ButtonType::Touchpad);
    }
}

void FishingPlayerTutorialFirstBattleState::UpdateInput() {
    if (attackable && ConfirmPressed()) Attack();
}

void FishingPlayerTutorialFirstBattleState::Attack() {
    FishingPlayerBattleState::Attack();
    if (!battleProcessor.IsHookingOK()) return;
    // Worn out: from here the lesson is the lift.
    attackable = false;
    Support::HideTutorialWindow();
    StopDroneLight(player);
    // Cleared at once, since the swap's callback may come later and Tick must not animate the
    // touchpad in between.
    shownControllerGuide = false;
    ReplaceControllerGuide("TutorialPull");
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayTellPullFishTechnique();
}

void FishingPlayerTutorialFirstBattleState::ChangeHookedFishState() {
    if (InCeremony()) return;
    if (player.IsMine()) {
        Support::HideTutorialWindow();
        StopDroneLight(player);
    }
    // The guide goes with the exit.
    owner.ChangeState(PlayerState::TutorialHookedFish);
}

} // namespace ZUNT::VR::Morv
