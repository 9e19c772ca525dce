/*
 * Runs a tutorial fight on top of the match's battle state. Enter adds the tutorial's fight
 * settings to the base entry, input is cut down to the attack, and a landed fish is sent on to
 * TutorialHookedFish.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialBattleState.h"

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

void FishingPlayerTutorialBattleState::Enter() {
    FishingPlayerBattleState::Enter();
    Support::StartTutorialFight(player, battleProcessor, targetFish.Get());
}

// A call during the ceremony is dropped, so the state stays as it is until a call comes outside
// it.
void FishingPlayerTutorialBattleState::ChangeHookedFishState() {
    if (InCeremony()) return;
    owner.ChangeState(PlayerState::TutorialHookedFish);
}

// The base version is not called, so confirm is the one input read here.
void FishingPlayerTutorialBattleState::UpdateInput() {
    if (ConfirmPressed()) Attack();
}

} // namespace ZUNT::VR::Morv
