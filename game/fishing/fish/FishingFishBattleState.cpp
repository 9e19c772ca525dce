/*
 * Holds a fish in its fight on every copy: entering ends any wait and the bait notice, and each
 * tick moves the water surface point along and checks that the fighter is still in the match.
 * Steering stays with the owner's copy, which picks nodes through the agent.
 */
#include "game/fishing/fish/FishingFishBattleState.h"

#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Command = FishingFish::Command;

void FishingFishBattleState::Enter() {
    FishingFishState::Enter();
    if (fish.IsMine()) fish.ChangeBattleActivity();
    fish.ResetWaitTime();
    fish.StopTargetableNoticeEffect();
    // Only the fighter's own client turns the shadow on here.
    if (FishingPlayer* player = TargetPlayer(); player && player->IsMine()) fish.EnableShadow();
}

void FishingFishBattleState::Tick() {
    fish.UpdateWaterSurfacePosition();
    FishingManager* manager = Manager();
    // Has no owner check: each copy leaves the fight by itself.
    if (manager && !manager->ExistsPlayer(fish.TargetPlayerId())) fish.ChangeIdleState();
}

void FishingFishBattleState::OnFishEventReceived(Command command, const RoomValue& /*parameters*/) {
    if (command == Command::Interrupt) Interrupt();
}

void FishingFishBattleState::Interrupt() {
    // Only the owner's agent moves the fish; the interrupt reaches every copy so that it finds the owner.
    if (!fish.IsMine()) return;
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->TargetBattleCircleInnerNode();
}

} // namespace ZUNT::VR::Morv
