/*
 * Checks the lookup and selection rules of the fishing master tables on small tables built in
 * code. A test fills records, wraps them with a collection's Create and passes them to Load, then
 * queries the table Load returns or the collection's static functions, which answer from the
 * loaded table. Load therefore has to come before the query, also for rod abilities, whose
 * condition depends on the species data of the fish. Several tests repeat ids or shuffle rows,
 * since row order and duplicates decide the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/foundation/GameDataTestSupport.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterEventAreaCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterFishAreaCollection.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterNavigatorSpeechActionCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterRodAbilityCollection.h"

using namespace ZUNT::VR::Morv;

namespace {

using FishingMasterDataTest = GameDataTest::WorldTest;

// The size table id is the same for each row, as the tests here vary only id, group, fish and
// weight.
MasterFishArea Area(int id, int group, int fish, int weight) {
    MasterFishArea a;
    a.id = id;
    a.groupId = group;
    a.fishId = fish;
    a.weight = weight;
    a.fishSizeTableId = 1;
    return a;
}

TEST_F(FishingMasterDataTest, ChoiceWalksTheWeightsAndNeverDrawsAZeroWeight) {
    auto table = MasterFishAreaCollection::Load(MasterFishAreaCollection::Create({Area(1, 7, 10, 1), Area(2, 7, 20, 0), Area(3, 7, 30, 3)}));
    world.random.Seed(1234);
    // A second generator with the same seed predicts each draw. The two stay in step only if
    // Choice takes exactly one Range(0, 4) per call; an extra draw would make the ids diverge.
    Engine::Random mirror(1234);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        const int r = mirror.Range(0, 4);
        // The weights 1, 0 and 3 add up to 4, with running sums 1, 1 and 4. So r = 0 picks id 1, r
        // = 1 already passes both first sums and picks id 3, and no r is left for id 2.
        const int expectedId = r < 1 ? 1 : 3;
        auto chosen = table->Choice(7);
        ASSERT_TRUE(chosen);
        ASSERT_EQ(chosen->id, expectedId) << "draw " << i << " with r = " << r;
        ++counts[chosen->id - 1];
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[2], counts[0]);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(FishingMasterDataTest, ChoiceOfAnEmptyOrWeightlessGroupWarnsAndAnswersNothing) {
    // Group 7 has rows whose weights sum to zero, group 9 has no rows. Both answer null with one
    // warning that names the group.
    auto table = MasterFishAreaCollection::Load(MasterFishAreaCollection::Create({Area(1, 7, 10, 0), Area(2, 7, 20, 0)}));
    EXPECT_EQ(table->Choice(7), nullptr);
    EXPECT_EQ(table->Choice(9), nullptr);
    EXPECT_EQ(Warnings("[MasterFishAreaCollection] No fish area found. groupId=7"), 1);
    EXPECT_EQ(Warnings("[MasterFishAreaCollection] No fish area found. groupId=9"), 1);
}

TEST_F(FishingMasterDataTest, GroupListsComeFromTheStoredListSoRepeatedIdsBothStay) {
    MasterEventArea a;
    a.id = 5;
    a.groupId = 2;
    a.groupName = "Area1";
    // The copy shares id 5 and group 2 and differs only in its name, which tells the two rows
    // apart below.
    MasterEventArea b = a;
    b.groupName = "Area2";
    auto table = MasterEventAreaCollection::Load(MasterEventAreaCollection::Create({a, b}));
    const auto* group = table->GetAreaByGroupId(2);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 2u);
    EXPECT_EQ((*group)[0]->groupName, "Area1");
    EXPECT_EQ((*group)[1]->groupName, "Area2");
    // Lookup by id holds one row per id and the later one wins, while the group list above keeps
    // both in stored order.
    EXPECT_EQ(MasterEventAreaCollection::Get(5)->groupName, "Area2");
    EXPECT_EQ(table->GetAreaByGroupId(3), nullptr);
}

// Callers can iterate the result without a null check, unlike the group lookups, which answer null
// for an unknown group.
TEST_F(FishingMasterDataTest, CompetitionMapIsEmptyNotNoneWithoutCompetitions) {
    MasterEvent single;
    single.id = 1;
    single.type = EventType::Single;
    MasterEventCollection::Load(MasterEventCollection::Create({single}));
    auto map = MasterEventCollection::GetCompetitionMap();
    EXPECT_TRUE(map.Empty());
}

TEST_F(FishingMasterDataTest, CompetitionAndUnlockMapsKeepTableOrder) {
    std::vector<MasterEvent> events;
    // The ids are out of order on purpose: a map sorted by id would give the competitions as 5, 9
    // instead of 9, 5.
    for (auto [id, type, level] : {std::tuple{9, EventType::Competition, 4}, {2, EventType::Single, 1}, {5, EventType::Competition, 2}}) {
        MasterEvent e;
        e.id = id;
        e.type = type;
        e.unlockLevel = level;
        events.push_back(e);
    }
    MasterEventCollection::Load(MasterEventCollection::Create(events));
    std::vector<int> competitions, unlocked;
    for (const auto& [id, e] : MasterEventCollection::GetCompetitionMap()) competitions.push_back(id);
    // Level 2 admits unlock levels 1 and 2, whatever the event type, so ids 2 and 5 pass and id 9,
    // at level 4, does not.
    for (const auto& [id, e] : MasterEventCollection::UnlockEventMap(2)) unlocked.push_back(id);
    EXPECT_EQ(competitions, (std::vector<int>{9, 5}));
    EXPECT_EQ(unlocked, (std::vector<int>{2, 5}));
}

TEST_F(FishingMasterDataTest, AbilityConditionByBodyShapeAndLength) {
    MasterFish eel;
    eel.id = 1;
    eel.fishModelType = FishModelType::Long;
    eel.lengthMin = 0.4f;
    eel.lengthMax = 1.2f;
    MasterFishCollection::Load(MasterFishCollection::Create({eel}));
    const FishInfo shortEel(1, 0, 0.0f, 0.0f, std::nullopt);   // 0.4 m
    // The third argument places the length between the species' limits: 0.4 + 0.5 * (1.2 - 0.4) =
    // 0.8.
    const FishInfo halfEel(1, 0, 0.5f, 0.0f, std::nullopt);    // 0.8 m
    // Species 99 is not in the loaded table, so even an ability without any target rejects it.
    const FishInfo unknownSpecies(99, 0, 1.0f, 1.0f, std::nullopt);

    MasterRodAbility any;
    EXPECT_TRUE(any.IsSatisfiedCondition(shortEel));
    EXPECT_TRUE(any.IsSatisfiedCondition(halfEel));
    EXPECT_FALSE(any.IsSatisfiedCondition(unknownSpecies));

    // Shape and length must both hold: the short eel has the right shape but its 0.4 is below 0.8.
    MasterRodAbility longOnly;
    longOnly.targetFishModelType = FishModelType::Long;
    longOnly.targetLength = 0.8f;
    EXPECT_FALSE(longOnly.IsSatisfiedCondition(shortEel));
    EXPECT_TRUE(longOnly.IsSatisfiedCondition(halfEel)) << "exactly as long as targetLength qualifies";

    MasterRodAbility flatOnly;
    flatOnly.targetFishModelType = FishModelType::Flownder;
    EXPECT_FALSE(flatOnly.IsSatisfiedCondition(halfEel));
}

TEST_F(FishingMasterDataTest, RegionServiceTypeOtherThanOneOrTwoIsRiverAndSea) {
    struct Case {
        int serviceType;
        bool river;
        bool sea;
    };
    for (Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{0, true, true}}) {
        MasterRegion region;
        region.serviceType = c.serviceType;
        EXPECT_EQ(region.IsRiver(), c.river) << c.serviceType;
        EXPECT_EQ(region.IsSea(), c.sea) << c.serviceType;
    }
}

TEST_F(FishingMasterDataTest, MaxLevelOfAnEmptyTableIsZero) {
    MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create({}));
    EXPECT_EQ(MasterPlayerLevelCollection::GetMaxLevel(), 0);
    // The second Load replaces the empty table. The higher level is stored first, so taking the
    // last row would give 3 instead of 7.
    MasterPlayerLevel a, b;
    a.level = 3;
    b.level = 7;
    MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create({b, a}));
    EXPECT_EQ(MasterPlayerLevelCollection::GetMaxLevel(), 7);
}

TEST_F(FishingMasterDataTest, SpeechActionsByTheirSpeechKeepTheLaterOfARepeatedId) {
    auto action = [](int id, int speech, int index) {
        MasterNavigatorSpeechAction a;
        a.id = id;
        a.navigatorSpeechId = speech;
        a.speechIndex = index;
        return a;
    };
    // Speech 50 has three rows, two of them with id 1. The later one replaces the earlier, leaving
    // id 1 with index 2 and then id 2 with index 1.
    auto table = MasterNavigatorSpeechActionCollection::Load(
        MasterNavigatorSpeechActionCollection::Create({action(1, 50, 0), action(2, 50, 1), action(1, 50, 2), action(3, 60, 0)}));
    const auto* speech = table->GetByNavigatorSpeechId(50);
    ASSERT_TRUE(speech);
    std::vector<std::pair<int, int>> seen;
    for (const auto& [id, a] : *speech) seen.emplace_back(id, a->speechIndex);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
    // A speech without actions answers null, not an empty map.
    EXPECT_EQ(table->GetByNavigatorSpeechId(70), nullptr);
}

} // namespace
