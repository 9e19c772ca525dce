/*
 * Teaches the strike between the first cast and the first fight. Enter moves the tutorial on and
 * takes the cast guide down, Hit shows how to strike, and the two Change methods replace the base
 * state's exits with the tutorial's own.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialFirstWaitHitState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

// --- the tutorial's wait ------------------------------------------------------------------------

// --- the strike lesson --------------------------------------------------------------------------

void FishingPlayerTutorialFirstWaitHitState::Enter() {
    FishingPlayerWaitHitState::Enter();
    if (!player.IsMine()) return;
    TutorialManager::UpdateTutorialStep(MorvConstants::TUTORIAL_FISHING_STEP_2);
    // The cast guide has done its job.
    Support::HideControllerGuide();
}

void FishingPlayerTutorialFirstWaitHitState::UpdateNavigator() {}

// The base goes first, as targetFish is read after it: with no target fish there is nothing to
// strike, and the guide stays quiet.
void FishingPlayerTutorialFirstWaitHitState::Hit(int fishId) {
    FishingPlayerWaitHitState::Hit(fishId);
    if (!player.IsMine() || !targetFish) return;
    if (TutorialManager* tutorial = Support::Tutorial())
        Support::ShowControllerGuide("TutorialHook", tutorial->GetFishingTutorialAnchor());
    if (FishingNavigatorManager* guide = Support::Guide()) guide->PlayHookFish();
}

// Leads to the fight lesson, not the plain tutorial fight, which serves the later fish.
void FishingPlayerTutorialFirstWaitHitState::ChangeBattleState() {
    owner.ChangeState(PlayerState::TutorialFirstBattle);
}
void FishingPlayerTutorialFirstWaitHitState::ChangeIdleState() { owner.ChangeState(PlayerState::TutorialFirstCast); }

} // namespace ZUNT::VR::Morv
