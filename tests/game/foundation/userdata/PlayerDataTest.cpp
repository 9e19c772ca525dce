/*
 * Checks the rules a player's saved data keeps when it changes: limits on counts, removal of
 * used-up bait, best catches and scores, duplicate handling, shop unlocks and avatar copies. Most
 * tests start from an empty player, apply a few changes and read the result back through the
 * getters, or from the JSON text where a getter would hide a duplicate. The limits run as a table
 * of small functions, each on a new player. Results for bait, fish grades and cooler size also
 * depend on the game's master data.
 */
#include "game/foundation/userdata/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

using PlayerDataTest = GameDataTest::WorldTest;

// One row of the limits table. The function makes its changes and returns the value to compare, so
// a single test body serves points, bait, catches and medals.
struct CapCase {
    const char* name;
    std::function<int(PlayerData&)> run;  // the changes, then the value read back
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure instead
// of its raw bytes.
void PrintTo(const CapCase& row, std::ostream* os) { *os << row.name; }

class PlayerDataCapTest : public GameDataTest::WorldTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(PlayerDataCapTest, CountsStayWithinTheirCaps) {
    PlayerData player;
    EXPECT_EQ(GetParam().run(player), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Caps, PlayerDataCapTest,
    ::testing::Values(
        CapCase{"PointsCapAtTheTop",
                [](PlayerData& p) {
                    // 9999998 + 5 would be 10000003, so the total is cut to 9999999.
                    p.AddFishingPoint(9999998);
                    p.AddFishingPoint(5);
                    return p.FishingPoint();
                },
                9999999},
        CapCase{"SpendingFromTheCap",
                [](PlayerData& p) {
                    // Spending starts from the capped total: 9999999 - 300 = 9999699.
                    p.AddFishingPoint(9999999);
                    p.AddFishingPoint(-300);
                    return p.FishingPoint();
                },
                9999699},
        CapCase{"HugeGainDoesNotOverflow",
                [](PlayerData& p) {
                    // The second amount is the largest 32-bit int, so a plain int sum would
                    // overflow before it could be compared with the cap.
                    p.AddFishingPoint(9999000);
                    p.AddFishingPoint(2147483647);
                    return p.FishingPoint();
                },
                9999999},
        CapCase{"BaitAddedToAnOwnedRecordCapsAt99",
                [](PlayerData& p) {
                    p.AddBaitData(1002, 95);
                    p.AddBaitData(1002, 10);
                    return p.GetBaitData(1002)->Count();
                },
                99},
        CapCase{"NewBaitRecordTakesItsCount",
                [](PlayerData& p) {
                    p.AddBaitData(1001, 10);
                    return p.GetBaitData(1001)->Count();
                },
                10},
        CapCase{"BaitCountHasNoFloor",
                [](PlayerData& p) {
                    // Calling AddCount on the record itself lets the count go negative: 3 - 5 =
                    // -2.
                    p.AddBaitData(1002, 3);
                    p.GetBaitData(1002)->AddCount(-5);
                    return p.GetBaitData(1002)->Count();
                },
                -2},
        CapCase{"CatchesCapAt9999",
                [](PlayerData&) {
                    // This limit belongs to the fish record, so the player is not used. The first
                    // increment reaches 9999 and the second changes nothing.
                    FishData fish(4, 0.5f, 0.5f, 0.5f, 0.5f, 9998, false, 1);
                    fish.IncrementCount();
                    fish.IncrementCount();
                    return fish.Count();
                },
                9999},
        CapCase{"MedalsCapAt9999",
                [](PlayerData& p) {
                    p.AddCompetitionData(7, 9000, 1);
                    p.AddCompetitionData(7, 1500, 1);
                    return p.GetCompetitionData(7)->MedalCount();
                },
                9999},
        CapCase{"ANewCompetitionRecordTakesItsMedals",
                [](PlayerData& p) {
                    // A first record takes the given number as it is, even above 9999; the limit
                    // applies when medals are added to an existing record, as in the row before.
                    p.AddCompetitionData(7, 12000, 1);
                    return p.GetCompetitionData(7)->MedalCount();
                },
                12000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataTest, FishingPointsNeverGoBelowZero) {
    PlayerData player;
    player.AddFishingPoint(100);
    // Overspending is not refused: the 100 points are lost, the balance ends at 0 and an error is
    // logged.
    player.AddFishingPoint(-300);
    EXPECT_EQ(player.FishingPoint(), 0);
    EXPECT_EQ(Errors("[PlayerData] Fishing points would fall below 0"), 1);
    player.SetFishingPoint(-5);
    EXPECT_EQ(player.FishingPoint(), 0);
    player.SetFishingPoint(12345678);
    EXPECT_EQ(player.FishingPoint(), PlayerData::MAX_FISHING_POINT);
    EXPECT_EQ(Errors(), 2);
}

TEST_F(PlayerDataTest, UsingUpTheLastUnitOfAConsumedBaitRemovesItsRecord) {
    PlayerData player;
    player.AddBaitData(1002, 1);  // consumed in the packaged data
    player.AddBaitData(1001, 1);  // the default bait lasts forever
    player.SetActiveBaitId(1002);
    EXPECT_FALSE(player.IsEmptyActiveBait());
    // The last unit takes the whole record with it, so the lookup gives null. The active id still
    // names the bait, which is why emptiness is asked separately from the id.
    player.DecrementActiveBaitCount();
    EXPECT_EQ(player.GetBaitData(1002), nullptr);
    EXPECT_TRUE(player.IsEmptyActiveBait());
    EXPECT_EQ(player.ActiveBaitId(), 1002);

    player.SetActiveBaitId(1001);
    for (int i = 0; i < 5; ++i) player.DecrementActiveBaitCount();
    ASSERT_NE(player.GetBaitData(1001), nullptr);
    EXPECT_EQ(player.GetBaitData(1001)->Count(), 1);
    EXPECT_FALSE(player.IsEmptyActiveBait());

    player.SetActiveBaitId(4242);  // not owned
    // With no record to reduce, the call must simply do nothing.
    player.DecrementActiveBaitCount();
    EXPECT_TRUE(player.IsEmptyActiveBait());
}

TEST_F(PlayerDataTest, ASecondCatchWidensTheExtremesAndKeepsTheFirstEvent) {
    PlayerData player;
    player.AddFishData(FishInfo(4, 11, 0.6f, 0.2f, "Area1"), 101);
    // Length and weight are tracked separately, so the extremes can come from different catches:
    // 0.6 and 0.3 for length, 0.7 and 0.2 for weight. The event id stays 101, from the first
    // catch.
    player.AddFishData(FishInfo(4, 12, 0.3f, 0.7f, "Area2"), 202);
    const FishData* trout = player.GetFishData(4);
    ASSERT_TRUE(trout);
    EXPECT_FLOAT_EQ(trout->MaxLengthScale(), 0.6f);
    EXPECT_FLOAT_EQ(trout->MinLengthScale(), 0.3f);
    EXPECT_FLOAT_EQ(trout->MaxWeightScale(), 0.7f);
    EXPECT_FLOAT_EQ(trout->MinWeightScale(), 0.2f);
    EXPECT_EQ(trout->Count(), 2);
    EXPECT_EQ(trout->CaughtEventId(), 101);
    EXPECT_FALSE(trout->IsShownDictionary());

    player.AddFishData(FishInfo(13, 21, 0.96f, 0.1f, std::nullopt), 201);
    EXPECT_EQ(player.GetFishIdList(), (std::vector<int>{4, 13}));
    // Trout: max(grade(0.7) = 3, grade(0.6) = 3); jack mackerel: grade(0.96) = 4.
    EXPECT_EQ(player.GetTotalGradePoint(), 7);
}

TEST_F(PlayerDataTest, ANewSpeciesRecordIsNeverMarkedShown) {
    // The record starts as not shown although true is passed in, so only showDictionaryDone can
    // set the mark.
    FishData fish(4, 0.5f, 0.5f, 0.5f, 0.5f, 1, true, 1);
    EXPECT_FALSE(fish.IsShownDictionary());
    fish.showDictionaryDone();
    EXPECT_TRUE(fish.IsShownDictionary());
}

TEST_F(PlayerDataTest, CompetitionRecordsAddMedalsAndKeepTheBestScore) {
    PlayerData player;
    player.AddCompetitionData(7, 4, 1200);
    player.AddCompetitionData(7, 4, 1200);
    ASSERT_EQ(player.CompetitionList().size(), 1u);
    EXPECT_EQ(player.GetCompetitionData(7)->MedalCount(), 8);
    EXPECT_EQ(player.GetCompetitionData(7)->BestScore(), 1200);
    // A lower score with no medals adds a result without lowering the best, which stays at 1200.
    player.AddCompetitionData(7, 0, 900);
    EXPECT_EQ(player.GetCompetitionData(7)->BestScore(), 1200);
}

TEST_F(PlayerDataTest, DuplicatesAreRefusedOnlyWhereTheRecordSaysSo) {
    PlayerData player;
    player.AddRodData(10000);
    player.AddRodData(10000);
    player.AddAvatarItemData(100002);
    player.AddAvatarItemData(100002);
    player.ShownAnnotationGroup(3);
    player.ShownAnnotationGroup(3);
    player.AddEventUnlockSeen(201);
    player.AddEventUnlockSeen(201);
    player.AddShopItemUnlockSeen(5);
    player.AddShopItemUnlockSeen(5);
    EXPECT_EQ(player.RodList().size(), 1u);
    EXPECT_TRUE(player.HasRod(10000));
    EXPECT_EQ(player.PurchasedAvatarItemList().size(), 1u);
    EXPECT_TRUE(player.AvatarItemPurchased(100002));
    EXPECT_TRUE(player.IsArleadyShowAnnotationGroup(3));
    EXPECT_FALSE(player.IsArleadyShowAnnotationGroup(4));
    EXPECT_TRUE(player.HasSeenEventUnlock(201));
    EXPECT_TRUE(player.HasSeenShopItemUnlock(5));
    // The two "seen" lists take every call; their callers test first.
    const std::string json = Zunt::RecordJson::ToJson(player);
    EXPECT_NE(json.find(R"("shownAnnotationGroupList":[{"id":3}])"), std::string::npos);
    EXPECT_NE(json.find(R"("eventUnlockList":[{"eventId":201},{"eventId":201}])"), std::string::npos);
    EXPECT_NE(json.find(R"("shopItemUnlockList":[{"shopItemId":5},{"shopItemId":5}])"), std::string::npos);
}

TEST_F(PlayerDataTest, ShopUnlockByLevelAndByCompetitionMedals) {
    // One item depends on level alone, the other two on medals from event 9, asking for 0 and for
    // 4.
    MasterShopItem byLevel;
    byLevel.unlockLevel = 5;
    MasterShopItem byMedals;
    byMedals.unlockEventId = 9;
    byMedals.unlockCompetitionMedal = 0;
    MasterShopItem byFourMedals = byMedals;
    byFourMedals.unlockCompetitionMedal = 4;

    PlayerData player;
    player.SetLevel(4);
    EXPECT_FALSE(player.IsShopItemUnlocked(byLevel));
    player.SetLevel(5);
    EXPECT_TRUE(player.IsShopItemUnlocked(byLevel));
    EXPECT_FALSE(player.IsShopItemUnlocked(byMedals)) << "needs a record of event 9 even for 0 medals";
    // Three medals satisfy the item asking for 0 but not the one asking for 4; one more medal
    // below makes 3 + 1 = 4.
    player.AddCompetitionData(9, 3, 100);
    EXPECT_TRUE(player.IsShopItemUnlocked(byMedals));
    EXPECT_FALSE(player.IsShopItemUnlocked(byFourMedals));
    player.AddCompetitionData(9, 1, 100);
    EXPECT_TRUE(player.IsShopItemUnlocked(byFourMedals));
}

// A plain type with the avatar field names, unrelated to the saved record. It can be passed in
// because the setter reads the fields by name.
struct Parts {
    int coverId = 100002;
    std::vector<Color32> coverTintColors{{1, 2, 3, 255}};
    int handsId = 110002;
    int coverAccessoryId = 120001;
    int faceBaseId = 132001;
    int faceHairId = 0;
    int faceAccessoryId = 150001;
    int flagId = 160002;
};

TEST_F(PlayerDataTest, AvatarPartsAreCopiedWithTheirOwnColours) {
    PlayerData player;
    // A player made without a document already has an avatar record to copy into.
    EXPECT_EQ(player.AvatarSettings(), AvatarSettingsData::CreateDefault());
    Parts parts;
    player.SetAvatarSettings(parts);
    // Changing the source after the call shows that the record holds its own copy, including the
    // colour list, and not a reference to the caller's.
    parts.coverTintColors[0] = {9, 9, 9, 9};
    parts.coverId = 1;
    const AvatarSettingsData& saved = player.AvatarSettings();
    EXPECT_EQ(saved.coverId, 100002);
    ASSERT_EQ(saved.coverTintColors.size(), 1u);
    EXPECT_EQ(saved.coverTintColors[0], (Color32{1, 2, 3, 255}));
    EXPECT_EQ(saved.handsId, 110002);
    EXPECT_EQ(saved.coverAccessoryId, 120001);
    EXPECT_EQ(saved.faceBaseId, 132001);
    EXPECT_EQ(saved.faceHairId, 0);
    EXPECT_EQ(saved.faceAccessoryId, 150001);
    EXPECT_EQ(saved.flagId, 160002);
}

TEST_F(PlayerDataTest, CoolerBoxCapacityFollowsTheLevelRow) {
    PlayerData player;
    player.SetLevel(3);
    EXPECT_EQ(player.GetColdBoxCapacity(), 7);
    EXPECT_EQ(Lines(), 0);
    // Levels outside the table fall back to the nearest end: 0 to the first row with 5 places, 40
    // to the top row with 16. Each of these two reads logs one warning.
    player.SetLevel(0);  // no row: the first row's box, with a warning
    EXPECT_EQ(player.GetColdBoxCapacity(), 5);
    player.SetLevel(40);  // above the table: the top row's box
    EXPECT_EQ(player.GetColdBoxCapacity(), 16);
    EXPECT_EQ(Warnings("No player level row"), 2);
}

TEST_F(PlayerDataTest, TutorialIsFinishedAtStep4000) {
    PlayerData player;
    // A late step short of 4000 still counts as unfinished.
    player.SetTutorialStep(3000);
    EXPECT_FALSE(player.IsFishishedTutorial());
    player.SetTutorialStep(4000);
    EXPECT_TRUE(player.IsFishishedTutorial());
}

} // namespace
