#pragma once

#include <vector>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/PlayerLevelUtils.h"

namespace ZUNT::VR::Morv {

/// Turns the catches a match hands the lobby into saved progress, once per
/// match: each catch recorded in the player's collection, the fishing points
/// added, the level worked out again from the collection's grades, the save
/// written and pushed. It keeps the before and after figures for the result
/// screens, which only show them.
class LobbyFishingResultManager : public SingletonComponent<LobbyFishingResultManager> {
public:
    /// Runs while the scene changes into the lobby; the catches are taken, so a second call finds none.
    void CalculateAndSaveFishingResult();

    int OldLevel() const { return oldLevel; }
    int NewLevel() const { return newLevel; }
    int OldFishingPoint() const { return oldFishingPoint; }
    int NewFishingPoint() const { return newFishingPoint; }
    int OldFishBookCount() const { return oldFishBookCount; }
    int NewFishBookCount() const { return newFishBookCount; }
    int OldFishGradeCount() const { return oldFishGradeCount; }
    int NewFishGradeCount() const { return newFishGradeCount; }
    const std::vector<FishingResultNewFishInfo>& FishingResultNewFishInfoList() const { return fishingResultNewFishInfo; }
    bool HasNewFish() const { return hasNewFish; }
    bool HasUpdateFishGrade() const { return hasUpdateFishGrade; }
    bool HasFishingResult() const { return hasFishingResult; }
    const std::vector<FishInfo>& FishingResultFishInfoList() const { return fishingResultFishInfoList; }

private:
    /// The new-lineup flag when the level rose to one at which a shop item unlocks.
    void UpdateHasNewShopLinup();

    int oldLevel = 0;
    int newLevel = 0;
    int oldFishingPoint = 0;
    int newFishingPoint = 0;
    int oldFishBookCount = 0;
    int newFishBookCount = 0;
    int oldFishGradeCount = 0;
    int newFishGradeCount = 0;
    std::vector<FishingResultNewFishInfo> fishingResultNewFishInfo;
    bool hasNewFish = false;
    bool hasUpdateFishGrade = false;
    bool hasFishingResult = false;
    std::vector<FishInfo> fishingResultFishInfoList;
};

} // namespace ZUNT::VR::Morv
