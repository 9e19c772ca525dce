#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/foundation/records/AvatarSettingsData.h"
#include "game/foundation/RecordJson.h"

namespace ZUNT::VR::Morv {

class FishInfo;
struct MasterEvent;
struct MasterShopItem;

/// Owned units of one bait.
class BaitData {
public:
    static constexpr int MAX_COUNT = 99;

    BaitData() = default;
    BaitData(int id, int count) : id(id), count(count) {}

    int Id() const { return id; }
    int Count() const { return count; }
    /// The count becomes min(count + n, 99); a negative n lowers it without a floor.
    void AddCount(int n);
    bool IsCountMax() const { return count == MAX_COUNT; }
    int GetFreeCount() const { return MAX_COUNT - count; }

    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("id", &BaitData::id), Zunt::Field("count", &BaitData::count)); }

private:
    int id = 0;
    int count = 0;
};

/// One owned rod.
class RodData {
public:
    RodData() = default;
    explicit RodData(int id) : id(id) {}
    int Id() const { return id; }
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("id", &RodData::id)); }

private:
    int id = 0;
};

/// One caught species with the extreme scales of all its catches.
class FishData {
public:
    static constexpr int MAX_COUNT = 9999;

    FishData() = default;
    /// A new record is never shown in the encyclopedia yet, whatever isShownDictionary says.
    FishData(int id, float maxWeightScale, float minWeightScale, float maxLengthScale, float minLengthScale, int count,
             bool isShownDictionary, int caughtEventId);

    int Id() const { return id; }
    float MaxWeightScale() const { return maxWeightScale; }
    float MinWeightScale() const { return minWeightScale; }
    float MaxLengthScale() const { return maxLengthScale; }
    float MinLengthScale() const { return minLengthScale; }
    int Count() const { return count; }
    bool IsShownDictionary() const { return isShownDictionary; }
    int CaughtEventId() const { return caughtEventId; }

    void IncrementCount() { count = count < MAX_COUNT ? count + 1 : MAX_COUNT; }
    void UpdateMaxWeightScale(float scale) { maxWeightScale = std::max(maxWeightScale, scale); }
    void UpdateMinWeightScale(float scale) { minWeightScale = std::min(minWeightScale, scale); }
    void UpdateMaxLengthScale(float scale) { maxLengthScale = std::max(maxLengthScale, scale); }
    void UpdateMinLengthScale(float scale) { minLengthScale = std::min(minLengthScale, scale); }
    void showDictionaryDone() { isShownDictionary = true; }

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("id", &FishData::id), Zunt::Field("maxWeightScale", &FishData::maxWeightScale),
                               Zunt::Field("minWeightScale", &FishData::minWeightScale),
                               Zunt::Field("maxLengthScale", &FishData::maxLengthScale),
                               Zunt::Field("minLengthScale", &FishData::minLengthScale), Zunt::Field("count", &FishData::count),
                               Zunt::Field("isShownDictionary", &FishData::isShownDictionary),
                               Zunt::Field("caughtEventId", &FishData::caughtEventId));
    }

private:
    int id = 0;
    float maxWeightScale = 0.0f;
    float minWeightScale = 0.0f;
    float maxLengthScale = 0.0f;
    float minLengthScale = 0.0f;
    int count = 0;
    bool isShownDictionary = false;
    int caughtEventId = 0;
};

/// The player's results in one competition event.
class CompetitionData {
public:
    static constexpr int MAX_COUNT = 9999;

    CompetitionData() = default;
    CompetitionData(int id, int medalCount, int bestScore) : id(id), medalCount(medalCount), bestScore(bestScore) {}

    int Id() const { return id; }
    int MedalCount() const { return medalCount; }
    int BestScore() const { return bestScore; }
    /// The medal count becomes min(medalCount + n, 9999).
    void AddMedalCount(int n);
    void UpdateBestScore(int score) { bestScore = std::max(bestScore, score); }

    static constexpr auto Fields() {
        return std::make_tuple(Zunt::Field("id", &CompetitionData::id), Zunt::Field("medalCount", &CompetitionData::medalCount),
                               Zunt::Field("bestScore", &CompetitionData::bestScore));
    }

private:
    int id = 0;
    int medalCount = 0;
    int bestScore = 0;
};

class PurchasedAvatarItemData {
public:
    PurchasedAvatarItemData() = default;
    explicit PurchasedAvatarItemData(int id) : id(id) {}
    int Id() const { return id; }
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("id", &PurchasedAvatarItemData::id)); }

private:
    int id = 0;
};

class ShopItemUnlockData {
public:
    ShopItemUnlockData() = default;
    explicit ShopItemUnlockData(int shopItemId) : shopItemId(shopItemId) {}
    int ShopItemId() const { return shopItemId; }
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("shopItemId", &ShopItemUnlockData::shopItemId)); }

private:
    int shopItemId = 0;
};

class AnnotationGroupData {
public:
    AnnotationGroupData() = default;
    explicit AnnotationGroupData(int id) : id(id) {}
    int Id() const { return id; }
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("id", &AnnotationGroupData::id)); }

private:
    int id = 0;
};

class EventUnlockData {
public:
    EventUnlockData() = default;
    explicit EventUnlockData(int eventId) : eventId(eventId) {}
    int EventId() const { return eventId; }
    static constexpr auto Fields() { return std::make_tuple(Zunt::Field("eventId", &EventUnlockData::eventId)); }

private:
    int eventId = 0;
};

/// The player's saved state. Every change goes through these operations, which keep
/// the caps; nothing here saves (callers call UserDataManager::Save after a change).
class PlayerData {
public:
    static constexpr int MAX_FISHING_POINT = 9999999;

    /// A player at every default, wearing the starter avatar.
    PlayerData();

    // --- reading ---------------------------------------------------------------
    int Id() const { return id; }
    int Level() const { return level; }
    int FishingPoint() const { return fishingPoint; }
    int ActiveRodId() const { return activeRodId; }
    int ActiveBaitId() const { return activeBaitId; }
    const std::vector<BaitData>& BaitList() const { return baitList; }
    const std::vector<RodData>& RodList() const { return rodList; }
    const std::vector<FishData>& FishList() const { return fishList; }
    const std::vector<CompetitionData>& CompetitionList() const { return competitionList; }
    const std::vector<PurchasedAvatarItemData>& PurchasedAvatarItemList() const { return purchasedAvatarItemList; }
    int TutorialStep() const { return tutorialStep; }
    const AvatarSettingsData& AvatarSettings() const { return avatarSettings; }
    const std::string& RoomId() const { return roomId; }

    bool HasNewShopLineup() const { return hasNewShopLineup; }
    void HasNewShopLineup(bool value) { hasNewShopLineup = value; }
    bool IsAcceptAgreement() const { return isAcceptAgreement; }
    void IsAcceptAgreement(bool value) { isAcceptAgreement = value; }
    bool IsUnlockTimeZoneChange() const { return isUnlockTimeZoneChange; }
    void IsUnlockTimeZoneChange(bool value) { isUnlockTimeZoneChange = value; }
    bool IsUnlockCompetitionSelect() const { return isUnlockCompetitionSelect; }
    void IsUnlockCompetitionSelect(bool value) { isUnlockCompetitionSelect = value; }

    // --- plain setters (no checks: an active rod or bait need not be owned) --------------
    void SetUserId(int value) { id = value; }
    void SetLevel(int value) { level = value; }
    void SetTutorialStep(int step) { tutorialStep = step; }
    void SetActiveRodId(int value) { activeRodId = value; }
    void SetActiveBaitId(int value) { activeBaitId = value; }
    void SetRoomId(std::string value) { roomId = std::move(value); }

    // --- bait ----------------------------------------------------------------------------
    BaitData* GetBaitData(int baitId);
    const BaitData* GetBaitData(int baitId) const;
    BaitData* GetActiveBaitData() { return GetBaitData(activeBaitId); }
    /// An owned record gains count units (capped at 99); otherwise a record with that count is added.
    void AddBaitData(int baitId, int count);
    /// Uses up one unit of a consumed active bait; a record that reaches 0 is removed.
    void DecrementActiveBaitCount();
    /// No record of the active bait, or a consumed bait with no units left.
    bool IsEmptyActiveBait() const;

    // --- rods -----------------------------------------------------------------------------
    void AddRodData(int rodId);
    const RodData* GetRodData(int rodId) const;
    bool HasRod(int rodId) const { return GetRodData(rodId) != nullptr; }

    // --- caught species -----------------------------------------------------------------------
    /// Books one catch: a known species counts one more and widens its extremes; a new one is appended.
    void AddFishData(const FishInfo& fishInfo, int eventId);
    FishData* GetFishData(int fishId);
    const FishData* GetFishData(int fishId) const;
    bool HasFishData(int fishId) const { return GetFishData(fishId) != nullptr; }
    std::vector<int> GetFishIdList() const;
    int GetTotalGradePoint() const;
    /// The cooler-box capacity of the current level's row (see the .cpp for a level without a row).
    int GetColdBoxCapacity() const;
    bool IsFishishedTutorial() const;

    // --- points and competitions -------------------------------------------------------------
    /// fishingPoint becomes min(fishingPoint + point, 9,999,999), and never below 0: a change
    /// that would take it below 0 leaves 0 and logs an error (spenders check the balance first).
    void AddFishingPoint(int point);
    /// Writes the balance directly (the shop's purchase), kept within 0 to 9,999,999.
    void SetFishingPoint(int point);
    CompetitionData* GetCompetitionData(int eventId);
    const CompetitionData* GetCompetitionData(int eventId) const;
    void AddCompetitionData(int eventId, int medal, int score);

    // --- avatar ------------------------------------------------------------------------------------
    void AddAvatarItemData(int avatarItemId);
    const PurchasedAvatarItemData* GetAvatarItemData(int avatarItemId) const;
    bool AvatarItemPurchased(int avatarItemId) const { return GetAvatarItemData(avatarItemId) != nullptr; }
    void SetAvatarSettings(const AvatarSettingsData& settings) { avatarSettings = settings; }
    /// Copies the eight parts of an avatar's parts record into the avatar record. The tint
    /// colours are copied, so later changes to the parts do not reach the saved record.
    template <class Parts>
        requires requires(const Parts& p) {
            p.coverId;
            p.coverTintColors;
            p.handsId;
            p.coverAccessoryId;
            p.faceBaseId;
            p.faceHairId;
            p.faceAccessoryId;
            p.flagId;
        } && (!std::is_same_v<Parts, AvatarSettingsData>)
    void SetAvatarSettings(const Parts& parts) {
        avatarSettings.coverId = parts.coverId;
        avatarSettings.coverTintColors.assign(std::begin(parts.coverTintColors), std::end(parts.coverTintColors));
        avatarSettings.handsId = parts.handsId;
        avatarSettings.coverAccessoryId = parts.coverAccessoryId;
        avatarSettings.faceBaseId = parts.faceBaseId;
        avatarSettings.faceHairId = parts.faceHairId;
        avatarSettings.faceAccessoryId = parts.faceAccessoryId;
        avatarSettings.flagId = parts.flagId;
    }

    // --- hints, unlock announcements ---------------------------------------------------------
    bool IsArleadyShowAnnotationGroup(int annotationGroupId) const;
    void ShownAnnotationGroup(int annotationGroupId);
    /// Level at least unlockLevel and, for an event unlock, enough medals of that event.
    bool IsShopItemUnlocked(const MasterShopItem& shopItem) const;
    bool HasSeenShopItemUnlock(const MasterShopItem& shopItem) const;
    bool HasSeenShopItemUnlock(int shopItemId) const;
    /// Appends without a duplicate check (callers test HasSeenShopItemUnlock first).
    void AddShopItemUnlockSeen(const MasterShopItem& shopItem);
    void AddShopItemUnlockSeen(int shopItemId);
    bool HasSeenEventUnlock(int eventId) const;
    /// Appends without a duplicate check (callers test first).
    void AddEventUnlockSeen(const MasterEvent& masterEvent);
    void AddEventUnlockSeen(int eventId);

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &PlayerData::id), Zunt::Field("level", &PlayerData::level),
            Zunt::Field("fishingPoint", &PlayerData::fishingPoint), Zunt::Field("activeRodId", &PlayerData::activeRodId),
            Zunt::Field("activeBaitId", &PlayerData::activeBaitId), Zunt::Field("baitList", &PlayerData::baitList),
            Zunt::Field("rodList", &PlayerData::rodList), Zunt::Field("fishList", &PlayerData::fishList),
            Zunt::Field("competitionList", &PlayerData::competitionList),
            Zunt::Field("hasNewShopLineup", &PlayerData::hasNewShopLineup),
            Zunt::Field("tutorialStep", &PlayerData::tutorialStep),
            Zunt::Field("purchasedAvatarItemList", &PlayerData::purchasedAvatarItemList),
            Zunt::Field("shopItemUnlockList", &PlayerData::shopItemUnlockList),
            Zunt::Field("shownAnnotationGroupList", &PlayerData::shownAnnotationGroupList),
            Zunt::Field("avatarSettings", &PlayerData::avatarSettings),
            Zunt::Field("isAcceptAgreement", &PlayerData::isAcceptAgreement),
            Zunt::Field("isUnlockTimeZoneChange", &PlayerData::isUnlockTimeZoneChange),
            Zunt::Field("isUnlockCompetitionSelect", &PlayerData::isUnlockCompetitionSelect),
            Zunt::Field("eventUnlockList", &PlayerData::eventUnlockList), Zunt::Field("roomId", &PlayerData::roomId));
    }

private:
    int id = 0;
    int level = 0;
    int fishingPoint = 0;
    int activeRodId = 0;
    int activeBaitId = 0;
    std::vector<BaitData> baitList;
    std::vector<RodData> rodList;
    std::vector<FishData> fishList;
    std::vector<CompetitionData> competitionList;
    bool hasNewShopLineup = false;
    int tutorialStep = 0;
    std::vector<PurchasedAvatarItemData> purchasedAvatarItemList;
    std::vector<ShopItemUnlockData> shopItemUnlockList;
    std::vector<AnnotationGroupData> shownAnnotationGroupList;
    AvatarSettingsData avatarSettings;
    bool isAcceptAgreement = false;
    bool isUnlockTimeZoneChange = false;
    bool isUnlockCompetitionSelect = false;
    std::vector<EventUnlockData> eventUnlockList;
    std::string roomId;
};

} // namespace ZUNT::VR::Morv
