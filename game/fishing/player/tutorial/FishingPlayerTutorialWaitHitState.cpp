/*
 * Redirects the two exits of the inherited wait: its requests for a battle or for idle move the
 * same state machine to the tutorial's own states, while the waiting itself stays in the base
 * class.
 */
#include "game/fishing/player/tutorial/FishingPlayerTutorialWaitHitState.h"

#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"
#include "game/foundation/MorvConstants.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/tutorial/TutorialManager.h"

namespace ZUNT::VR::Morv {

using PlayerState = FishingPlayerStateMachine::State;

void FishingPlayerTutorialWaitHitState::ChangeBattleState() { owner.ChangeState(PlayerState::TutorialBattle); }

void FishingPlayerTutorialWaitHitState::ChangeIdleState() { owner.ChangeState(PlayerState::TutorialIdle); }

} // namespace ZUNT::VR::Morv
