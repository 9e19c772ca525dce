/*
 * Implements lookups and changes on the player's saved lists, balances and unlock records. Most
 * changes first search a list by id, then update the record found or append a new one, which keeps
 * one record per id for bait, rods, fish, competitions and avatar items. Master data tables decide
 * whether bait is used up and how large the cooler box is. Counts and points are added in 64 bits
 * and then limited, so a large change cannot wrap around.
 */
#include "game/foundation/userdata/PlayerData.h"

#include <cstdint>
#include <limits>

#include "framework/core/Debug.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/FishUtils.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/MorvConstants.h"

namespace ZUNT::VR::Morv {

namespace {
// Saturates at the int limits instead of wrapping.
int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Returns a pointer to the first match, or null. It points into the vector itself, so adding to or
// erasing from that list can invalidate it.
template <class List, class Pred>
auto FindIn(List& list, Pred pred) -> decltype(&list.front()) {
    for (auto& item : list)
        if (pred(item)) return &item;
    return nullptr;
}
} // namespace

// --- records ------------------------------------------------------------------------------

void BaitData::AddCount(int n) {
    // The sum of two ints fits in 64 bits, so the cap is tested on the true total: 95 + 10 gives
    // 105, stored as 99.
    std::int64_t sum = static_cast<std::int64_t>(count) + n;
    count = ClampToInt(sum > MAX_COUNT ? MAX_COUNT : sum);
}

FishData::FishData(int id, float maxWeightScale, float minWeightScale, float maxLengthScale, float minLengthScale, int count,
                   bool /*isShownDictionary*/, int caughtEventId)
    : id(id),
      maxWeightScale(maxWeightScale),
      minWeightScale(minWeightScale),
      maxLengthScale(maxLengthScale),
      minLengthScale(minLengthScale),
      count(count),
      isShownDictionary(false),
      caughtEventId(caughtEventId) {}

void CompetitionData::AddMedalCount(int n) {
    // Same scheme as for bait: 9990 + 20 is stored as 9999.
    std::int64_t sum = static_cast<std::int64_t>(medalCount) + n;
    medalCount = ClampToInt(sum > MAX_COUNT ? MAX_COUNT : sum);
}

// --- player ---------------------------------------------------------------------------------

PlayerData::PlayerData() : avatarSettings(AvatarSettingsData::CreateDefault()) {}

BaitData* PlayerData::GetBaitData(int baitId) {
    return FindIn(baitList, [&](const BaitData& b) { return b.Id() == baitId; });
}

const BaitData* PlayerData::GetBaitData(int baitId) const {
    // Reuses the non-const search, which changes nothing; the caller gets the result as const
    // again.
    return const_cast<PlayerData*>(this)->GetBaitData(baitId);
}

void PlayerData::AddBaitData(int baitId, int count) {
    if (BaitData* owned = GetBaitData(baitId)) owned->AddCount(count);
    else baitList.emplace_back(baitId, count);
}

void PlayerData::DecrementActiveBaitCount() {
    BaitData* active = GetActiveBaitData();
    if (!active) return;
    auto master = MasterBaitCollection::Get(activeBaitId);
    // Bait without a master row, or not marked as consumed, keeps its count.
    if (!master || !master->consumed) return;
    active->AddCount(-1);
    if (active->Count() <= 0) {
        // The id is copied first because active points into the list that erase_if is about to
        // shift.
        const int spentId = active->Id();
        std::erase_if(baitList, [&](const BaitData& b) { return b.Id() == spentId && b.Count() <= 0; });
    }
}

bool PlayerData::IsEmptyActiveBait() const {
    const BaitData* active = GetBaitData(activeBaitId);
    if (!active) return true;
    auto master = MasterBaitCollection::Get(activeBaitId);
    // Owned bait that is not consumed, or has no master row, does not count as empty even with 0
    // units.
    return master && master->consumed && active->Count() <= 0;
}

void PlayerData::AddRodData(int rodId) {
    // A rod already owned is ignored, so granting it twice leaves one record.
    if (!HasRod(rodId)) rodList.emplace_back(rodId);
}

const RodData* PlayerData::GetRodData(int rodId) const {
    for (const RodData& rod : rodList)
        if (rod.Id() == rodId) return &rod;
    return nullptr;
}

// The event id is kept only for the first catch of a species; later catches leave it as it was.
void PlayerData::AddFishData(const FishInfo& fishInfo, int eventId) {
    if (FishData* known = GetFishData(fishInfo.fishId)) {
        known->IncrementCount();
        known->UpdateMaxWeightScale(fishInfo.weightScale);
        known->UpdateMinWeightScale(fishInfo.weightScale);
        known->UpdateMaxLengthScale(fishInfo.lengthScale);
        known->UpdateMinLengthScale(fishInfo.lengthScale);
        return;
    }
    // The first catch is both maximum and minimum. Starting the minimum at 0 would leave it there,
    // as no positive scale could lower it.
    fishList.emplace_back(fishInfo.fishId, fishInfo.weightScale, fishInfo.weightScale, fishInfo.lengthScale,
                          fishInfo.lengthScale, 1, false, eventId);
}

FishData* PlayerData::GetFishData(int fishId) {
    return FindIn(fishList, [&](const FishData& f) { return f.Id() == fishId; });
}

const FishData* PlayerData::GetFishData(int fishId) const { return const_cast<PlayerData*>(this)->GetFishData(fishId); }

std::vector<int> PlayerData::GetFishIdList() const {
    std::vector<int> ids;
    ids.reserve(fishList.size());
    for (const FishData& fish : fishList) ids.push_back(fish.Id());
    return ids;
}

// Added up anew from the records at each call, so there is no stored total to keep in step.
int PlayerData::GetTotalGradePoint() const {
    int total = 0;
    for (const FishData& fish : fishList) total += FishUtils::GetFishGradePoint(fish);
    return total;
}

int PlayerData::GetColdBoxCapacity() const {
    if (auto row = MasterPlayerLevelCollection::Get(level)) return row->coldBoxCapacity;
    // A level without a row (a player made without a document sits at level 0) takes the
    // nearest row below it, else the first row, so the cooler box is never 0 by accident.
    auto rows = MasterPlayerLevelCollection::GetAllList();
    // With no level table at all there is nothing to fall back on, and the capacity is 0.
    if (!rows || rows->empty()) return 0;
    // Finds the highest row not above the level, whatever the order of the rows. With rows 1, 5
    // and 10, level 7 takes row 5, while level 0 matches none and takes the first in the list.
    std::shared_ptr<const MasterPlayerLevel> best;
    for (const auto& candidate : *rows)
        if (candidate->level <= level && (!best || candidate->level > best->level)) best = candidate;
    if (!best) best = rows->front();
    DEBUG_LOG_WARNING("No player level row for level {0}; using the cooler box of level {1}", level, best->level);
    return best->coldBoxCapacity;
}

// Only the exact finishing step counts, not a higher one.
bool PlayerData::IsFishishedTutorial() const { return tutorialStep == MorvConstants::TUTORIAL_FINISH; }

void PlayerData::AddFishingPoint(int point) {
    // A balance of 100 changed by -150 gives -50, which is logged and stored as 0. The log comes
    // before the assignment, so it shows the old balance.
    std::int64_t sum = static_cast<std::int64_t>(fishingPoint) + point;
    if (sum < 0) {
        DEBUG_LOG_ERROR("Fishing points would fall below 0 ({0} changed by {1}); kept at 0", fishingPoint, point);
        sum = 0;
    }
    fishingPoint = static_cast<int>(sum > MAX_FISHING_POINT ? MAX_FISHING_POINT : sum);
}

void PlayerData::SetFishingPoint(int point) {
    // Logged before point is overwritten, so the message carries the rejected value.
    if (point < 0) {
        DEBUG_LOG_ERROR("Fishing points cannot be set to {0}; kept at 0", point);
        point = 0;
    }
    fishingPoint = point > MAX_FISHING_POINT ? MAX_FISHING_POINT : point;
}

CompetitionData* PlayerData::GetCompetitionData(int eventId) {
    return FindIn(competitionList, [&](const CompetitionData& c) { return c.Id() == eventId; });
}

const CompetitionData* PlayerData::GetCompetitionData(int eventId) const {
    return const_cast<PlayerData*>(this)->GetCompetitionData(eventId);
}

// Medals add up, while the score only replaces a lower one. A record with 3 medals and best score
// 500, given 2 medals and 450, ends with 5 and 500.
void PlayerData::AddCompetitionData(int eventId, int medal, int score) {
    if (CompetitionData* known = GetCompetitionData(eventId)) {
        known->AddMedalCount(medal);
        known->UpdateBestScore(score);
        return;
    }
    competitionList.emplace_back(eventId, medal, score);
}

void PlayerData::AddAvatarItemData(int avatarItemId) {
    // Buying the same item again adds no second record.
    if (!AvatarItemPurchased(avatarItemId)) purchasedAvatarItemList.emplace_back(avatarItemId);
}

const PurchasedAvatarItemData* PlayerData::GetAvatarItemData(int avatarItemId) const {
    for (const auto& item : purchasedAvatarItemList)
        if (item.Id() == avatarItemId) return &item;
    return nullptr;
}

bool PlayerData::IsArleadyShowAnnotationGroup(int annotationGroupId) const {
    for (const auto& group : shownAnnotationGroupList)
        if (group.Id() == annotationGroupId) return true;
    return false;
}

void PlayerData::ShownAnnotationGroup(int annotationGroupId) {
    // Repeated calls for one group leave a single entry.
    if (!IsArleadyShowAnnotationGroup(annotationGroupId)) shownAnnotationGroupList.emplace_back(annotationGroupId);
}

// Both conditions must hold. An item needing level 5 and 3 medals stays locked at level 5 with 2
// medals. An unlockEventId of 0 or less leaves the level as the only condition.
bool PlayerData::IsShopItemUnlocked(const MasterShopItem& shopItem) const {
    if (level < shopItem.unlockLevel) return false;
    if (shopItem.unlockEventId <= 0) return true;
    const CompetitionData* record = GetCompetitionData(shopItem.unlockEventId);
    // An event without a record keeps the item locked, even if the required medal count is 0.
    return record && record->MedalCount() >= shopItem.unlockCompetitionMedal;
}

bool PlayerData::HasSeenShopItemUnlock(const MasterShopItem& shopItem) const { return HasSeenShopItemUnlock(shopItem.id); }

bool PlayerData::HasSeenShopItemUnlock(int shopItemId) const {
    for (const auto& seen : shopItemUnlockList)
        if (seen.ShopItemId() == shopItemId) return true;
    return false;
}

void PlayerData::AddShopItemUnlockSeen(const MasterShopItem& shopItem) { AddShopItemUnlockSeen(shopItem.id); }

// A repeated id would not change what HasSeenShopItemUnlock returns, but it would lengthen the
// saved list.
void PlayerData::AddShopItemUnlockSeen(int shopItemId) { shopItemUnlockList.emplace_back(shopItemId); }

// Compares event ids only; it tells whether the unlock was recorded as seen, not whether the event
// is unlocked.
bool PlayerData::HasSeenEventUnlock(int eventId) const {
    for (const auto& seen : eventUnlockList)
        if (seen.EventId() == eventId) return true;
    return false;
}

// Only the id of the master row is kept, so the record does not depend on the row's lifetime.
void PlayerData::AddEventUnlockSeen(const MasterEvent& masterEvent) { AddEventUnlockSeen(masterEvent.id); }

void PlayerData::AddEventUnlockSeen(int eventId) { eventUnlockList.emplace_back(eventId); }

} // namespace ZUNT::VR::Morv
