/*
 * Pins the rules that turn a fish's size scale (0 to 1) into a grade band, points, factors, weight
 * and length, and the rules that turn grade points into a player level with its unlock rewards.
 * Random draws are checked either by loading a table that leaves one outcome or by replaying the
 * same seed in a second generator. The level tests load small master tables into the fixture's
 * world first, because the utilities read those collections rather than taking them as arguments.
 */
#include "game/foundation/FishUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterFishSizeTableCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/foundation/PlayerLevelUtils.h"

using namespace ZUNT::VR::Morv;

namespace {

using FishUtilsTest = GameDataTest::WorldTest;

// One scale with the band index and the points it must give. Two bands can share a point value, so
// both are stated.
struct GradeCase {
    float scale;
    int index;
    int point;
};

class GradeBoundaryTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeBoundaryTest, BandOfAScale) {
    EXPECT_EQ(FishUtils::GetGradeIndex(GetParam().scale), GetParam().index) << GetParam().scale;
    EXPECT_EQ(FishUtils::GetFishGradePoint(GetParam().scale), GetParam().point) << GetParam().scale;
}

// Every bound belongs to the band above it: 0.0499 is band 0 and 0.05 is band 1. Points rise more
// slowly than the index, since bands 0 and 1 both give 1 point and bands 4 and 5 both give 4.
INSTANTIATE_TEST_SUITE_P(BothSidesOfEachBound, GradeBoundaryTest,
                         ::testing::Values(GradeCase{0.0f, 0, 1}, GradeCase{0.0499f, 0, 1}, GradeCase{0.05f, 1, 1},
                                           GradeCase{0.2499f, 1, 1}, GradeCase{0.25f, 2, 2}, GradeCase{0.4999f, 2, 2},
                                           GradeCase{0.5f, 3, 3}, GradeCase{0.7499f, 3, 3}, GradeCase{0.75f, 4, 4},
                                           GradeCase{0.9499f, 4, 4}, GradeCase{0.95f, 5, 4}, GradeCase{1.0f, 5, 4}),
                         [](const ::testing::TestParamInfo<GradeCase>& info) {
                             // "Scale0_0499" for 0.0499: the scale itself, readable in the test's name.
                             char text[32];
                             // Four decimals keep neighbours such as 0.0499 and 0.0500 apart;
                             // GoogleTest needs each parameter name in a suite to be unique.
                             std::snprintf(text, sizeof text, "Scale%.4f", info.param.scale);
                             std::string name(text);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the decimal point has to go.
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(FishUtilsFactors, GradeOfAFishAndItsFactors) {
    // With two scales the result is the points of the larger one: 0.1 alone gives 1 and 0.96 gives
    // 4. Averaging them to 0.53 would give 3.
    EXPECT_EQ(FishUtils::GetFishGradePoint(0.1f, 0.96f), 4);
    EXPECT_EQ(FishUtils::GetFishGradePoint(0.3f, 0.6f), 3);
    EXPECT_FLOAT_EQ(FishUtils::GetFishingPointGradeFactor(0.01f), 2.0f);
    EXPECT_FLOAT_EQ(FishUtils::GetFishingPointGradeFactor(0.97f), 3.0f);
    EXPECT_FLOAT_EQ(FishUtils::GetFishParameterGradeFactor(0.1f), 0.9f);
    EXPECT_FLOAT_EQ(FishUtils::GetFishParameterGradeFactor(0.8f), 1.2f);
    // Among the record's scales only 0.8 reaches a band worth 4 points, so the record too is
    // graded by its best value.
    FishData record(4, 0.2f, 0.1f, 0.8f, 0.1f, 3, false, 1);
    EXPECT_EQ(FishUtils::GetFishGradePoint(record), 4);
}

// Builds a table of six relative weights, one for each band from lowest to highest. They needn't
// add up to 100; a draw is made against their sum.
MasterFishSizeTable Sizes(int min, int r1, int r2, int r3, int r4, int max) {
    MasterFishSizeTable t;
    t.min = min;
    t.rank1 = r1;
    t.rank2 = r2;
    t.rank3 = r3;
    t.rank4 = r4;
    t.max = max;
    return t;
}

TEST_F(FishUtilsTest, OnlyTheTopBandGivesTopLengthsAndWeights) {
    // All the weight lies on the top band. The weight draw for a top-band length chooses between
    // the last two entries, 0 and 1, so it can't leave that band either.
    const auto table = Sizes(0, 0, 0, 0, 0, 1);
    for (int i = 0; i < 200; ++i) {
        const float length = FishUtils::ChoiceFishLengthScale(table);
        const float weight = FishUtils::ChoiceFishWeightScale(length, table);
        ASSERT_GE(length, 0.95f);
        ASSERT_LE(length, 1.0f);
        ASSERT_GE(weight, 0.95f);
        ASSERT_LE(weight, 1.0f);
    }
}

TEST_F(FishUtilsTest, WeightlessTableGivesLengthZeroAndALowWeight) {
    // With a sum of zero no band can be chosen and the length is exactly 0. That is band 0, whose
    // weight is drawn again from the first two entries; as the lowest has no share, the result
    // falls in the second band.
    const auto table = Sizes(0, 0, 0, 0, 0, 0);
    for (int i = 0; i < 50; ++i) {
        const float length = FishUtils::ChoiceFishLengthScale(table);
        ASSERT_EQ(length, 0.0f);
        const float weight = FishUtils::ChoiceFishWeightScale(length, table);
        ASSERT_GE(weight, 0.05f);
        ASSERT_LE(weight, 0.25f);
    }
}

TEST_F(FishUtilsTest, DrawsFollowTheSeededGeneratorBandByBand) {
    const auto table = Sizes(5, 25, 35, 22, 10, 3);
    world.random.Seed(77);
    // A second generator with the same seed predicts every value. It must make the same draws, of
    // the same kind and in the same order, as the code under test; one draw more or less shifts
    // all later rounds.
    Engine::Random mirror(77);
    const float bounds[7] = {0.0f, 0.05f, 0.25f, 0.5f, 0.75f, 0.95f, 1.0f};
    // Running totals of the table: 5, 5+25=30, then 65, 87, 97 and 100. Band i is taken when the
    // draw is below sums[i] and not below the total before it.
    const int sums[6] = {5, 30, 65, 87, 97, 100};
    for (int i = 0; i < 100; ++i) {
        // A draw of 64 stops at band 2 and 65 goes on to band 3. The draw has to stay below 100,
        // or the loop would run past the last total.
        const int r = mirror.Range(0, 100);
        int band = 0;
        while (r >= sums[band]) ++band;
        const float expectedLength = mirror.Range(bounds[band], bounds[band + 1]);
        ASSERT_EQ(FishUtils::ChoiceFishLengthScale(table), expectedLength);
        // The weight follows the length's band; the two ends are drawn again by weight.
        float expectedWeight;
        // The two lowest bands are pooled: 5+25=30, and a draw below 5 gives the lowest. A fish
        // short enough for band 0 can thus still get a band 1 weight.
        if (band <= 1) {
            const int w = mirror.Range(0, 30);
            expectedWeight = w < 5 ? mirror.Range(0.0f, 0.05f) : mirror.Range(0.05f, 0.25f);
        } else if (band >= 4) {
            // The two highest bands are pooled with 10+3=13. The top band comes first here: draws
            // 0 to 2 give it and 3 to 12 give the band below.
            const int w = mirror.Range(0, 13);
            expectedWeight = w < 3 ? mirror.Range(0.95f, 1.0f) : mirror.Range(0.75f, 0.95f);
        } else {
            // Bands 2 and 3 need no choice, so a single draw is made. An extra integer draw here
            // would put the two generators out of step.
            expectedWeight = mirror.Range(bounds[band], bounds[band + 1]);
        }
        ASSERT_EQ(FishUtils::ChoiceFishWeightScale(expectedLength, table), expectedWeight);
    }
}

TEST(FishUtilsSizes, LengthWeightAndModelScale) {
    MasterFish fish;
    fish.weightMin = 100;
    fish.weightMax = 200;
    fish.lengthMin = 0.2f;
    fish.lengthMax = 0.6f;
    fish.modelBaseLength = 0.4f;
    // 100 + 0.999 * 100 is 199.9, and the fraction is cut off rather than rounded. The full 200
    // needs a scale of exactly 1.
    EXPECT_EQ(FishUtils::GetFishWeight(fish, 0.999f), 199);
    EXPECT_EQ(FishUtils::GetFishWeight(fish, 0.0f), 100);
    EXPECT_EQ(FishUtils::GetFishWeight(fish, 1.0f), 200);
    EXPECT_FLOAT_EQ(FishUtils::GetFishLength(fish, 0.5f), 0.4f);
    EXPECT_FLOAT_EQ(FishUtils::GetFishModelSize(fish, 0.5f), 0.4f);
    // Length over base length: 0.6 / 0.4 = 1.5.
    EXPECT_FLOAT_EQ(FishUtils::GetModelScale(fish, 1.0f), 1.5f);
    // A base length of zero can't be divided by, so the model keeps its natural scale of 1.
    fish.modelBaseLength = 0.0f;
    EXPECT_FLOAT_EQ(FishUtils::GetModelScale(fish, 1.0f), 1.0f);
}

TEST(FishUtilsSizes, ExtremeMasterWeightsGiveWeightsWithinRange) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    struct Case {
        int weightMin, weightMax;
        float scale;
        int weight;
    };
    // MAX - MIN doesn't fit in an int, nor does MAX - (-1), so the span needs a wider type.
    // Halfway between MIN and MAX is -0.5, which is cut to 0. A minimum above the maximum is
    // followed as given: scale 1 still yields weightMax.
    for (Case c : {Case{MIN, MAX, 1.0f, MAX}, Case{MIN, MAX, 0.0f, MIN}, Case{MIN, MAX, 0.5f, 0}, Case{MAX, MIN, 1.0f, MIN},
                   Case{-1, MAX, 0.0f, -1}}) {
        MasterFish fish;
        fish.weightMin = c.weightMin;
        fish.weightMax = c.weightMax;
        EXPECT_EQ(FishUtils::GetFishWeight(fish, c.scale), c.weight) << c.weightMin << ".." << c.weightMax << " at " << c.scale;
    }
}

// gradePoint is the total a player needs to hold this level, not the step from the level before.
MasterPlayerLevel Level(int level, int gradePoint) {
    MasterPlayerLevel row;
    row.level = level;
    row.gradePoint = gradePoint;
    row.coldBoxCapacity = 5;
    return row;
}

TEST_F(FishUtilsTest, LevelFromGradePoints) {
    // A level is reached at exactly its points: 24 is still level 2 and 25 is level 3. Totals
    // beyond the last row stay at the last level.
    MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create({Level(1, 0), Level(2, 10), Level(3, 25)}));
    EXPECT_EQ(PlayerLevelUtils::GetLevel(0), 1);
    EXPECT_EQ(PlayerLevelUtils::GetLevel(24), 2);
    EXPECT_EQ(PlayerLevelUtils::GetLevel(25), 3);
    EXPECT_EQ(PlayerLevelUtils::GetLevel(999), 3);
    // Loading replaces the earlier table. Its first row asks for 5 points, so with 0 no row is
    // reached and the level is 0.
    MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create({Level(1, 5), Level(2, 10)}));
    EXPECT_EQ(PlayerLevelUtils::GetLevel(0), 0);
}

TEST_F(FishUtilsTest, LevelListRewardsEventsThenRodAndBaitItems) {
    MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create({Level(1, 0), Level(2, 10), Level(3, 25)}));
    auto event = [](int id, EventType type, int level, int region) {
        MasterEvent e;
        e.id = id;
        e.type = type;
        e.unlockLevel = level;
        e.regionId = region;
        return e;
    };
    MasterEventCollection::Load(MasterEventCollection::Create(
        {event(1, EventType::Single, 2, 1), event(2, EventType::Multi, 2, 1), event(3, EventType::Competition, 2, 2), event(4, EventType::Multi, 3, 1)}));
    // An event's icon is found through its region: the region id leads to a row whose serviceType
    // picks the river or sea picture. Without these rows the icon checks below would have nothing
    // to resolve.
    MasterRegion river, sea;
    river.id = 1;
    river.serviceType = 1;
    sea.id = 2;
    sea.serviceType = 2;
    MasterRegionCollection::Load(MasterRegionCollection::Create({river, sea}));
    auto item = [](int id, ShopItemType type, int itemId, int level) {
        MasterShopItem s;
        s.id = id;
        s.itemType = type;
        s.itemId = itemId;
        s.unlockLevel = level;
        return s;
    };
    // All three items unlock at level 2, but the avatar must not show up among the rewards, though
    // it comes first in the table.
    MasterShopItemCollection::Load(MasterShopItemCollection::Create(
        {item(10, ShopItemType::Avatar, 100002, 2), item(11, ShopItemType::Rod, 10001, 2), item(12, ShopItemType::Bait, 1002, 2)}));

    // The player is at level 2 with 14 points. The list has one entry per level row, so index 0 is
    // level 1.
    auto list = PlayerLevelUtils::GetUnlcokInfoList(2, 14);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].isComplete);
    EXPECT_TRUE(list[1].isComplete);
    EXPECT_FALSE(list[2].isComplete);
    EXPECT_EQ(list[2].ownedGrade, 14);
    EXPECT_TRUE(list[0].unlockRewardList.empty());
    EXPECT_TRUE(list[2].unlockRewardList.empty()) << "a level whose only unlock is a Multi event rewards nothing";

    const auto& rewards = list[1].unlockRewardList;
    // Level 2 unlocks three events and three items. The Multi event 2 and the avatar item 10 are
    // left out; the rest keep table order, with events before items.
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(rewards[0].unlockEvent->id, 1);
    EXPECT_EQ(rewards[1].unlockEvent->id, 3);
    EXPECT_EQ(rewards[2].unlockShopItem->id, 11);
    EXPECT_EQ(rewards[3].unlockShopItem->id, 12);
    EXPECT_EQ(rewards[0].GetIconSpriteName(), "Icon_AreaType_Rever");
    EXPECT_EQ(rewards[1].GetIconSpriteName(), "Icon_AreaType_Sea");
    EXPECT_EQ(rewards[2].GetIconSpriteName(), "Icon_UnlockItemCategory_Rod");
    EXPECT_EQ(rewards[3].GetIconSpriteName(), "Icon_UnlockItemCategory_Bait");
    EXPECT_TRUE(rewards[2].IsRewardRodItem());
    EXPECT_FALSE(rewards[3].IsRewardRodItem());
    EXPECT_TRUE(rewards[0].IsRewardEvent());
    EXPECT_FALSE(rewards[2].IsRewardEvent());
}

TEST_F(FishUtilsTest, RewardOfAPackagedLevelIsNamedInTheCurrentLanguage) {
    // No table is loaded by this test, so the checks hold for any packaged content: level 2 has at
    // least one reward, each has a name, and looking the names up logs nothing.
    auto list = PlayerLevelUtils::GetUnlcokInfoList(2, 4);
    ASSERT_GE(list.size(), 2u);
    const auto& rewards = list[1].unlockRewardList;
    ASSERT_FALSE(rewards.empty());
    for (const auto& reward : rewards) EXPECT_FALSE(reward.GetName().empty());
    EXPECT_EQ(Lines(), 0);
}

} // namespace
