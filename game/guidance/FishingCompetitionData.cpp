/*
 * Keeps a player's competition score up to date from catches and turns it into the value to show
 * and the medals it earns. The event's match type decides whether score is a running sum of points
 * or the largest length scale, held as an integer.
 */
#include "game/guidance/FishingCompetitionData.h"

#include <cmath>

#include "game/fishing/FishInfo.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/MasterEventCollection.h"
#include "game/foundation/MasterFishCollection.h"
#include "game/foundation/MorvConstants.h"

namespace ZUNT::VR::Morv {

float FishingCompetitionData::GetLengthScore() const {
    auto event = MasterEventCollection::Get(eventId);
    if (!event || score < 0) return 0.0f;
    auto species = MasterFishCollection::Get(event->competitionFishId);
    if (!species) return 0.0f;
    // Undoes the scaling of UpdateScore: the integer score becomes a length scale again before the
    // species turns it into a length.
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
        score += fish.GetFishingPoint();
        scoreLastUpdateTime = time;
        return;
    case FishingMatchType::BigLength: {
        if (fish.fishId != event->competitionFishId) return;
        // Truncation decides what counts as equal: with a factor of 1000, scales 1.2341 and 1.2348
        // would both become 1234.
        const int candidate = static_cast<int>(std::trunc(fish.lengthScale * MorvConstants::COMPEITION_SCORE_DIGIT_UP_FLOAT_TO_INT));
        // An equal fish changes nothing, not even the time: the earlier catcher keeps the earlier time.
        if (candidate > score) {
            score = candidate;
            scoreLastUpdateTime = time;
        }
        return;
    }
    }
}

int FishingCompetitionData::GetRewordModelCount() const {
    // With 4 participants, rank 1 reads index 3 and rank 4 reads index 0; an index outside the
    // list earns nothing.
    const int index = participationNumber - rank;
    if (index < 0 || index >= static_cast<int>(REWARD_MEDAL_COUNT_LIST.size())) return 0;
    return REWARD_MEDAL_COUNT_LIST[static_cast<size_t>(index)];
}

} // namespace ZUNT::VR::Morv
