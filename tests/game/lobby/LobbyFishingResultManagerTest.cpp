// The accounting of a match's catches on the way into the lobby: what is
// recorded, the points and level, the analytics, the save, and that a match
// is counted once.

#include "game/lobby/LobbyFishingResultManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/foundation/records/FishInfo.h"
#include "game/foundation/masterdata/MasterFishCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/foundation/GameDataTestSupport.h"

using namespace ZUNT::VR::Morv;

namespace {

// Hands a match's catches to the lobby's accounting and reads back everything it touches: its own
// figures, the player record, the posted analytics events and the saved JSON. Master tables and
// the list of catches have to be in place before CalculateAndSaveFishingResult runs, because that
// call takes the list away and scores it against the tables. The first fixture loads tiny tables
// whose totals can be worked out by hand. The second keeps the packaged tables and checks one
// known catch against them.
constexpr int SPECIES = 8;
constexpr int OTHER_SPECIES = 9;

class LobbyFishingResult : public GameDataTest::WorldTest {
protected:
    void SetUp() override {
        // The collection loads below name no world, so the test's own world has to be current
        // before they run.
        world.MakeCurrent();
        MasterFish fish;
        fish.id = SPECIES;
        fish.point = 100;
        // Copied from the first species, so the two rows differ only in id and points.
        MasterFish other = fish;
        other.id = OTHER_SPECIES;
        other.point = 40;
        MasterFishCollection::Load(MasterFishCollection::Create({fish, other}));
        // Three rows let a test tell reaching level 2 from overshooting it: 4 + 1 = 5 grade points
        // lie between the thresholds 3 and 6.
        std::vector<MasterPlayerLevel> levels(3);
        for (int i = 0; i < 3; ++i) {
            levels[static_cast<size_t>(i)].level = i + 1;
            levels[static_cast<size_t>(i)].gradePoint = i * 3;  // 0, 3, 6
        }
        MasterPlayerLevelCollection::Load(MasterPlayerLevelCollection::Create(levels));
        MasterShopItem item;
        item.id = 1;
        // Going from level 1 to 2 crosses this unlock level, which is what raises the new line-up
        // flag checked later.
        item.unlockLevel = 2;
        MasterShopItemCollection::Load(MasterShopItemCollection::Create({item}));
    }
    // An empty vector still leaves a non-null pointer in the slot, so "no catches" and "no match"
    // are different inputs.
    void HandOver(std::vector<FishInfo> catches) {
        LobbyManager::Statics::Of(world).fishingResultData = std::make_shared<std::vector<FishInfo>>(std::move(catches));
    }
    LobbyFishingResultManager& Accounting() { return *LobbyFishingResultManager::Instance(); }
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    /// The player record as saved; null when nothing was saved.
    nlohmann::json Saved() {
        // The store gives an empty text when nothing was written; that becomes a JSON null, so
        // callers test is_null() before reading fields.
        const std::string text = world.Store().GetString(std::string(UserDataManager::USER_DATA_KEY));
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text)["player"];
    }
    int Posted(const char* name) {
        int n = 0;
        // Adds 1 for each event of that name. The count covers the whole test, so a match
        // accounted twice would show as a higher figure.
        for (const auto& event : world.Service<Platform::AnalyticsService>().Events()) n += event.name == name;
        return n;
    }
};

TEST_F(LobbyFishingResult, CatchesAreRecordedScoredAndSavedOnce) {
    // 0.97 is a length of the top grade: 3 times the points; 0.1 is the bottom grade.
    Player().SetLevel(1);
    // Starting from zero makes the later total equal to what this match alone brings.
    Player().SetFishingPoint(0);
    HandOver({FishInfo(SPECIES, 1, 0.97f, 0.1f, std::nullopt), FishInfo(SPECIES, 1, 0.1f, 0.1f, std::nullopt),
              FishInfo(OTHER_SPECIES, 1, 0.1f, 0.1f, std::nullopt)});
    Accounting().CalculateAndSaveFishingResult();

    ASSERT_TRUE(Accounting().HasFishingResult());
    const auto& entries = Accounting().FishingResultNewFishInfoList();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].isNew);
    EXPECT_FALSE(entries[1].isNew) << "only the first catch of a new species is new";
    // Both catches of the species are compared with the record as it was before the match, so the
    // second has old grade 0 too, although the first already reached grade 4.
    EXPECT_EQ(entries[1].oldGrade, 0);
    EXPECT_EQ(entries[0].newGrade, 4);
    EXPECT_EQ(entries[1].newGrade, 1);
    EXPECT_TRUE(Accounting().HasNewFish());
    EXPECT_EQ(Player().GetFishData(SPECIES)->Count(), 2);
    // Each catch is scored by itself: 100 x 3 for the top grade, 100 x 1 and 40 x 1 for the bottom
    // one, 440 together.
    EXPECT_EQ(Accounting().NewFishingPoint(), 300 + 100 + 40);
    EXPECT_EQ(Accounting().OldLevel(), 1);
    // Only the best grade of a species counts towards the level: 4 for one and 1 for the other
    // make 5. Adding the repeated catch's grade as well would give 6 and reach level 3.
    EXPECT_EQ(Accounting().NewLevel(), 2) << "grades 4 and 1 reach the row of 3, not of 6";
    EXPECT_TRUE(Player().HasNewShopLineup());
    // One event goes out per catch, not per species: three catches of two species give 3.
    EXPECT_EQ(Posted("FishGet"), 3);
    EXPECT_EQ(Posted("RankUp"), 1);

    const nlohmann::json saved = Saved();
    // Fatal on failure, since the fields below are read out of this record.
    ASSERT_FALSE(saved.is_null()) << "the save is written";
    EXPECT_EQ(saved["fishingPoint"], 440);
    EXPECT_EQ(saved["level"], 2);
    // The saved list has one entry per species, so three catches leave two.
    EXPECT_EQ(saved["fishList"].size(), 2u);
    // Emptying the slot is what keeps a second run from finding the same catches again.
    EXPECT_EQ(LobbyManager::Statics::Of(world).fishingResultData, nullptr) << "taken over";

    // The lobby opened again without a new match: nothing counted twice.
    Accounting().CalculateAndSaveFishingResult();
    EXPECT_FALSE(Accounting().HasFishingResult());
    EXPECT_EQ(Player().FishingPoint(), 440);
    EXPECT_EQ(Posted("FishGet"), 3);
}

TEST_F(LobbyFishingResult, AMatchWithoutCatchesSavesNothing) {
    HandOver({});
    Accounting().CalculateAndSaveFishingResult();
    EXPECT_FALSE(Accounting().HasFishingResult());
    // With nothing caught the store is left untouched, not rewritten with an unchanged record.
    EXPECT_TRUE(Saved().is_null());
    // Second case: no list at all. It has to end the same way as the empty one, without an error
    // in the console.
    LobbyManager::Statics::Of(world).fishingResultData = nullptr;
    Accounting().CalculateAndSaveFishingResult();
    EXPECT_FALSE(Accounting().HasFishingResult());
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyFishingResult, ALowerGradeCatchOfAKnownSpeciesRaisesNoGrade) {
    // Puts a grade 4 catch in the record before the match, so the species is known and its old
    // grade is 4.
    Player().AddFishData(FishInfo(SPECIES, 1, 0.97f, 0.1f, std::nullopt), 1);
    HandOver({FishInfo(SPECIES, 1, 0.1f, 0.1f, std::nullopt)});
    Accounting().CalculateAndSaveFishingResult();
    ASSERT_EQ(Accounting().FishingResultNewFishInfoList().size(), 1u);
    EXPECT_EQ(Accounting().FishingResultNewFishInfoList()[0].oldGrade, 4);
    // The new grade is that of this catch, not the best so far; it may be below the old one, and
    // then no grade update is reported.
    EXPECT_EQ(Accounting().FishingResultNewFishInfoList()[0].newGrade, 1);
    EXPECT_FALSE(Accounting().HasNewFish());
    EXPECT_FALSE(Accounting().HasUpdateFishGrade());
}

} // namespace

namespace {

// The figures of one known catch against the packaged master data: fish 8
// is worth 400 points, its 0.97 length is of the top band (grade 4, three
// times the points), and the level table reaches level 2 at 4 grade points,
// where a rod unlocks in the shop.
class LobbyAccountingOfThePackagedData : public GameDataTest::WorldTest {
protected:
    void SetUp() override { world.MakeCurrent(); }
};

TEST_F(LobbyAccountingOfThePackagedData, AFirstTopGradeCatchGivesItsPointsAGradeAndTheSecondLevel) {
    PlayerData& player = UserDataManager::Instance()->Player();
    // The starting level and master figures are asserted first, so changed packaged data stops the
    // test here and not later as an unexplained wrong total.
    ASSERT_EQ(player.Level(), 1) << "a new player";
    const int before = player.FishingPoint();
    const auto fish = MasterFishCollection::Get(8);
    ASSERT_NE(fish, nullptr);
    ASSERT_EQ(fish->point, 400);
    const auto levelTwo = MasterPlayerLevelCollection::Get(2);
    ASSERT_NE(levelTwo, nullptr);
    ASSERT_EQ(levelTwo->gradePoint, 4);

    LobbyManager::Statics::Of(world).fishingResultData =
        std::make_shared<std::vector<FishInfo>>(std::vector<FishInfo>{FishInfo(8, 1, 0.97f, 0.3f, std::nullopt)});
    LobbyFishingResultManager& result = *LobbyFishingResultManager::Instance();
    result.CalculateAndSaveFishingResult();

    EXPECT_EQ(result.OldFishingPoint(), before);
    // 400 points x 3 for the top grade make 1200 on top of the earlier total.
    EXPECT_EQ(result.NewFishingPoint(), before + 1200);
    ASSERT_EQ(result.FishingResultNewFishInfoList().size(), 1u);
    EXPECT_EQ(result.FishingResultNewFishInfoList()[0].newGrade, 4);
    EXPECT_EQ(result.FishingResultNewFishInfoList()[0].oldGrade, 0);
    EXPECT_TRUE(result.FishingResultNewFishInfoList()[0].isNew);
    EXPECT_EQ(result.OldFishBookCount(), 0);
    EXPECT_EQ(result.NewFishBookCount(), 1);
    EXPECT_EQ(result.OldFishGradeCount(), 0);
    // The book count rises by species, 0 to 1, while this one sums grades, 0 to 4. Level 2 asks
    // for exactly 4, so meeting the threshold is enough.
    EXPECT_EQ(result.NewFishGradeCount(), 4);
    EXPECT_TRUE(result.HasUpdateFishGrade());
    EXPECT_EQ(result.OldLevel(), 1);
    EXPECT_EQ(result.NewLevel(), 2);
    EXPECT_TRUE(player.HasNewShopLineup()) << "a rod unlocks at level 2";
    EXPECT_EQ(Errors(), 0);
}

} // namespace
