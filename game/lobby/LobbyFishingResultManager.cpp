/*
 * Books the catches waiting in LobbyManager's statics into the player's data and keeps the figures
 * from before and after side by side. Each catch is added to the player's fish; the total grade
 * then gives the level, and the summed points are added before the data is saved and sent. The old
 * figures have to be read before the first AddFishData, the new ones after the last.
 */
#include "game/lobby/LobbyFishingResultManager.h"

#include <unordered_map>

#include "framework/core/Debug.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/services/ServerRequestManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {

// Gives the after figure; the before figure is summed in the loop that also fills oldGrades.
int GradeCount(const PlayerData& player) {
    int sum = 0;
    for (const FishData& fish : player.FishList()) sum += FishUtils::GetFishGradePoint(fish);
    return sum;
}

} // namespace

void LobbyFishingResultManager::CalculateAndSaveFishingResult() {
    auto& statics = LobbyManager::Statics::Of(GetWorld());
    // Without catches the other fields keep what an earlier accounting left in them.
    if (!statics.fishingResultData || statics.fishingResultData->empty()) {
        hasFishingResult = false;
        return;
    }
    hasFishingResult = true;
    hasNewFish = false;
    PlayerData& player = UserDataManager::Instance()->Player();
    oldFishingPoint = player.FishingPoint();
    const int eventId = FishingResourceLoader::Statics::Of(GetWorld()).eventId;

    fishingResultNewFishInfo.clear();
    oldFishBookCount = static_cast<int>(player.FishList().size());
    oldFishGradeCount = 0;
    // A snapshot by fish id, so oldGrade stays the grade from before this accounting even when an
    // id is caught twice.
    std::unordered_map<int, int> oldGrades;
    for (const FishData& fish : player.FishList()) {
        const int grade = FishUtils::GetFishGradePoint(fish);
        oldFishGradeCount += grade;
        oldGrades[fish.Id()] = grade;
    }

    int points = 0;
    for (const FishInfo& fish : *statics.fishingResultData) {
        FishingResultNewFishInfo entry;
        entry.isNew = !player.HasFishData(fish.fishId);
        if (entry.isNew) hasNewFish = true;
        const auto old = oldGrades.find(fish.fishId);
        // With id 7 held at grade 2, a catch of it graded 3 gives oldGrade 2 and newGrade 3; an id
        // not held gives oldGrade 0.
        entry.oldGrade = old != oldGrades.end() ? old->second : 0;
        player.AddFishData(fish, eventId);
        entry.fishId = fish.fishId;
        entry.newGrade = fish.GetGradePoint();
        fishingResultNewFishInfo.push_back(entry);
        // The rank posted is the level before this accounting: the new one is stored below.
        AnalyticsBridge::SendFishGet(entry.fishId, entry.newGrade);
        points += fish.GetFishingPoint();
    }

    oldLevel = player.Level();
    newLevel = PlayerLevelUtils::GetLevel(player.GetTotalGradePoint());
    // Compares the two level fields, so both must be set by now.
    UpdateHasNewShopLinup();
    if (oldLevel < newLevel) AnalyticsBridge::SendRankUp(newLevel);
    player.SetLevel(newLevel);
    player.AddFishingPoint(points);

    // Saved only once level, points and the shop flag are all in place.
    UserDataManager::Instance()->Save();
    if (ServerRequestManager* server = ServerRequestManager::Instance()) server->SendSaveData();

    newFishGradeCount = GradeCount(player);
    // Totals of 12 and 14 set this; 12 and 12 do not.
    hasUpdateFishGrade = oldFishGradeCount < newFishGradeCount;
    newFishingPoint = player.FishingPoint();
    newFishBookCount = static_cast<int>(player.FishList().size());
    // Taken over, so the catches are never counted twice.
    fishingResultFishInfoList = *statics.fishingResultData;
    // Must follow the copy. Another call without new catches then returns early with
    // hasFishingResult false.
    statics.fishingResultData = nullptr;
    DEBUG_LOG_INFO("Fishing result: {0} fish, {1} points, level {2} -> {3}", fishingResultFishInfoList.size(), points,
                   oldLevel, newLevel);
}

void LobbyFishingResultManager::UpdateHasNewShopLinup() {
    if (newLevel == oldLevel) return;
    PlayerData& player = UserDataManager::Instance()->Player();
    for (const auto& item : MasterShopItemCollection::GetByUnlockLevel(newLevel)) {
        // Going from level 3 to 5, unlock levels 4 and 5 pass and 3 does not. Without a match the
        // flag stays as it was.
        if (item && item->unlockLevel > oldLevel) {
            player.HasNewShopLineup(true);
            return;
        }
    }
}

} // namespace ZUNT::VR::Morv
