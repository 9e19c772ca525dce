/*
 * Turns landed fish into a competition score and reads that score back as centimetres or medals.
 * The event's match type decides what the integer means: a running sum of fishing points, or the
 * best length scale so far, multiplied up to keep its digits. Score and time stamp are written
 * together, because the time breaks ranking ties.
 */
#include "game/foundation/records/FishingCompetitionData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/Debug.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/MorvConstants.h"

namespace ZUNT::VR::Morv {

namespace {
/// Scores come from other clients' fish and broadcasts: stay within int rather than overflow.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TruncatedToInt(float value) {
    const float t = std::trunc(value);
    // The negated test also catches NaN, which becomes the lowest int and so can never beat a
    // stored score.
    if (!(t > -2147483648.0f)) return std::numeric_limits<int>::min();
    // 2147483520 is the largest float below 2^31; casting a larger one to int would be undefined.
    if (t >= 2147483520.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}
} // namespace

void FishingCompetitionData::AddScore(int value, float time) {
    score = SaturatingAdd(score, value);
    scoreLastUpdateTime = time;
}

float FishingCompetitionData::GetLengthScore() const {
    auto event = MasterEventCollection::Get(eventId);
    if (!event || score < 0) return 0.0f;
    auto species = MasterFishCollection::Get(event->competitionFishId);
    if (!species) return 0.0f;
    // Undoes the scaling of UpdateScore; the digits truncated there stay lost.
    const float scale = static_cast<float>(score) / MorvConstants::COMPEITION_SCORE_DIGIT_UP_FLOAT_TO_INT;
    return FishUtils::GetFishLength(*species, scale) * 100.0f;
}

bool FishingCompetitionData::IsPointScore() const {
    auto event = MasterEventCollection::Get(eventId);
    return event && event->fishingMatchType == FishingMatchType::PointSum;
}

void FishingCompetitionData::UpdateScore(const FishInfo& fish, float time) {
    auto event = MasterEventCollection::Get(eventId);
    if (!event) return;
    switch (event->fishingMatchType) {
    case FishingMatchType::PointSum:
        score = SaturatingAdd(score, fish.GetFishingPoint());
        scoreLastUpdateTime = time;
        return;
    case FishingMatchType::BigLength: {
        // Only the event's own species counts for length.
        if (fish.fishId != event->competitionFishId) return;
        const int candidate = TruncatedToInt(fish.lengthScale * MorvConstants::COMPEITION_SCORE_DIGIT_UP_FLOAT_TO_INT);
        // An equal fish changes nothing, not even the time: the earlier catcher keeps the earlier time.
        if (candidate > score) {
            score = candidate;
            scoreLastUpdateTime = time;
        }
        return;
    }
    }
}

// The index counts places from the last: with 6 participants, rank 1 gives index 5 and 20 medals,
// rank 6 gives index 0 and 1 medal. With 7 participants, rank 1 gives index 6, outside the table.
int FishingCompetitionData::GetRewordModelCount() const {
    // Both numbers come from the room: take the difference where it cannot overflow.
    const long long index = static_cast<long long>(participationNumber) - rank;
    if (index < 0 || index >= static_cast<long long>(REWARD_MEDAL_COUNT_LIST.size())) {
        DEBUG_LOG_ERROR("Rank {0} of {1} participants has no medal reward; it earns none", rank, participationNumber);
        return 0;
    }
    return REWARD_MEDAL_COUNT_LIST[static_cast<size_t>(index)];
}

} // namespace ZUNT::VR::Morv
