/*
 * Stateless arithmetic on the remaining time: a mark counts as crossed on the frame that goes from
 * above it to it or below.
 */
#include "game/fishing/match/FishingCompetitionClock.h"

#include <algorithm>

namespace ZUNT::VR::Morv {

using Cmd = FishingManagerNetwork::Command;

float FishingCompetitionClock::RemainingTime(int eventTime, float elapsed) {
    return std::max(0.0f, static_cast<float>(eventTime) - elapsed);
}

std::optional<Cmd> FishingCompetitionClock::CrossedCue(float before, float now, int eventTime) {
    const float time = static_cast<float>(eventTime);
    // Whole seconds of the last five: the integer part changed this frame.
    if (now <= COUNT_DOWN_SECONDS && static_cast<int>(before) != static_cast<int>(now)) return Cmd::FishingSyncCountDown;
    // Going from 10.01 to 9.99 gives this cue, but only in events longer than ten seconds.
    if (before > TEN_SECONDS && now <= TEN_SECONDS && time > TEN_SECONDS) return Cmd::FishingSyncTime10;
    if (before > SIXTY_SECONDS && now <= SIXTY_SECONDS && time > SIXTY_SECONDS) return Cmd::FishingSyncTime60;
    // In a 20-second event half time is 10 as well, and the ten-second cue above wins.
    const float half = static_cast<float>(HalfTime(eventTime));
    if (now <= half && before > half) return Cmd::FishingSyncTimeHalf;
    return std::nullopt;
}

} // namespace ZUNT::VR::Morv
