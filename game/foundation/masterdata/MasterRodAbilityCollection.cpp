/*
 * Decides whether a rod ability applies to a given fish, using the fish's species row and its
 * computed length.
 */
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"

#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterFishCollection.h"

namespace ZUNT::VR::Morv {

bool MasterRodAbility::IsSatisfiedCondition(const FishInfo& fishInfo) const {
    // Must come first, since the shape test below reads through this pointer.
    if (!fishInfo.masterData) return false;
    if (targetFishModelType != FishModelType::None && targetFishModelType != fishInfo.masterData->fishModelType) return false;
    return fishInfo.GetLength() >= targetLength;
}

} // namespace ZUNT::VR::Morv
