/*
 * Sends a fish away from a bait: it heads back to the nodes it wandered among, under the Escape
 * activity, and becomes idle after IGNORE_TIME seconds of summed frame time.
 */
#include "game/fishing/fish/FishingFishEscapeFromBaitState.h"

#include "game/fishing/fish/FishingFishStateMachine.h"
#include "game/fishing/fish/FishingFishGraphAgent.h"
#include "game/fishing/fish/FishingFishTargeting.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

using Command = FishingFish::Command;

void FishingFishEscapeFromBaitState::Enter() {
    FishingFishState::Enter();
    if (FishingFishGraphAgent* agent = fish.Agent()) agent->UnfollowTargetTransform();
    elapsedTime = 0.0f;
    fish.ChangeEscapeActivity();
}

void FishingFishEscapeFromBaitState::Tick() {
    elapsedTime += DeltaTime();
    if (elapsedTime >= IGNORE_TIME) fish.ChangeIdleState();
}

void FishingFishEscapeFromBaitState::Exit() {
    FishingFishState::Exit();
    // Sent on exit, not by the timer, so leaving early for another state also sends the reset.
    fish.SendFishEvent(Command::ResetTarget);
}

} // namespace ZUNT::VR::Morv
