#pragma once

#include <optional>

#include "game/fishing/match/FishingManagerNetwork.h"

namespace ZUNT::VR::Morv {

/// The arithmetic of a competition's clock: how much time is left, and which
/// timer cue a frame that took the remaining time from `before` to `now`
/// crosses. The match manager counts the time and sends what this decides;
/// at most one cue per frame, the count-down first.
class FishingCompetitionClock {
public:
    /// The last seconds in which every whole second is counted down.
    static constexpr float COUNT_DOWN_SECONDS = 5.0f;
    static constexpr float TEN_SECONDS = 10.0f;
    static constexpr float SIXTY_SECONDS = 60.0f;

    /// eventTime − elapsed, never below 0.
    static float RemainingTime(int eventTime, float elapsed);
    /// Half the event's time in whole seconds (301 gives 150).
    static int HalfTime(int eventTime) { return eventTime / 2; }
    /// The cue of this frame, if it crossed one: FishingSyncCountDown, FishingSyncTime10,
    /// FishingSyncTime60 or FishingSyncTimeHalf, tested in that order.
    static std::optional<FishingManagerNetwork::Command> CrossedCue(float before, float now, int eventTime);
};

} // namespace ZUNT::VR::Morv
