/*
 * Runs the bite as a countdown. Entering adds up the time, pauses the graph agent so it stops
 * moving the fish, and sends Hit to the target player. Ticking runs the time down and hands over
 * to EscapeFromBait at zero; leaving sends HitCancel and lets the agent swim again.
 */
#include "game/fishing/fish/FishingFishHitState.h"

#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Platform::RoomValue;
using Command = FishingFish::Command;
using FishState = FishingFishStateMachine::State;

// Missing data adds nothing, and without a player the species' time stands alone. For example, 2 s
// for the species, 1 s for the bait and 0.5 s for the ability give 3.5 s.
float FishingFishHitState::ComputeHitTime(const FishingFish& fish, const FishingPlayer* player) {
    float seconds = fish.MasterData() ? fish.MasterData()->hitWaitTime : 0.0f;
    if (!player) return seconds;
    if (auto bait = FishingBaitTargeting::BaitMasterData(*player)) seconds += bait->hitWaitTime;
    if (fish.Info())
        if (auto ability = FishingBaitTargeting::RodAbility(*player, AbilityType::HitTime, *fish.Info()))
            seconds += ability->param1;
    return seconds;
}

void FishingFishHitState::Enter() {
    FishingFishState::Enter();
    FishingPlayer* player = TargetPlayer();
    hitTime = ComputeHitTime(fish, player);
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->Pause();
    if (player) player->SendFishingEvent(FishingPlayer::Command::Hit, RoomValue::array({fish.Id()}));
}

void FishingFishHitState::Tick() {
    hitTime -= DeltaTime();
    if (hitTime <= 0.0f) owner.ChangeState(FishState::EscapeFromBait);
}

// The player is looked up again here, so one who has gone gets no HitCancel, yet the agent still
// resumes; otherwise it would stay paused in the next state.
void FishingFishHitState::Exit() {
    FishingFishState::Exit();
    if (FishingPlayer* player = TargetPlayer())
        player->SendFishingEvent(FishingPlayer::Command::HitCancel, RoomValue::array({fish.Id()}));
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->Resume();
}

} // namespace ZUNT::VR::Morv
