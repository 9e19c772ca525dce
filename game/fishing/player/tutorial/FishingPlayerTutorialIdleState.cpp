#include "game/fishing/player/tutorial/FishingPlayerTutorialIdleState.h"

#include "game/fishing/player/FishingPlayerEmptyHand.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/tackle/FishingLine.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/fishing/teleport/FishingTeleportManager.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

namespace Support = FishingPlayerTutorialSupport;
using PlayerState = FishingPlayerStateMachine::State;

void FishingPlayerTutorialIdleState::Enter() {
    // The rod back in hand first: the idle's entry starts its watch, which a hidden rod cannot run.
    if (player.IsMine()) Support::FishingHands();
    FishingPlayerIdleState::Enter();
    if (player.IsMine()) FishingTeleportManager::Instance()->DisablePointSelect();
}

void FishingPlayerTutorialIdleState::Tick() {
    // No menu, no leaving, no teleport: the tutorial only fishes here.
}

void FishingPlayerTutorialIdleState::ChangeIdleState() { owner.ChangeState(PlayerState::TutorialIdle); }

void FishingPlayerTutorialIdleState::ChangeWaitHitState() { owner.ChangeState(PlayerState::TutorialWaitHit); }

} // namespace ZUNT::VR::Morv
