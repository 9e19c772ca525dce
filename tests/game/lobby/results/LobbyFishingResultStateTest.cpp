// The result screens after a match as the player meets them: only the
// screens the catch calls for, in their order, each ending by itself, then
// the map; after a competition its record comes first.

#include "game/lobby/results/LobbyFishingResultState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/FishUtils.h"
#include "game/foundation/PlayerLevelUtils.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/records/FishInfo.h"
#include "game/foundation/records/FishingCompetitionData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/results/LobbyFishingResultAccounting.h"
#include "game/lobby/results/LobbyFishingResultLevelUp.h"
#include "game/lobby/results/LobbyFishingResultLevelUpCertificate.h"
#include "game/lobby/results/LobbyFishingResultNewFish.h"
#include "game/lobby/results/LobbyFishingResultUnlock.h"
#include "game/lobby/results/LobbyFishingResultUpdateFishGrade.h"
#include "tests/game/lobby/LobbyTestSupport.h"
#include "tests/game/lobby/results/ResultScreensTestSupport.h"

using namespace ZUNT::VR::Morv;
using S = LobbyStateMachine::LobbyState;
using R = LobbyFishingResultState::FishingResultState;

namespace {

// Length scales of the bottom and the top grade.
constexpr float LOW = 0.1f;
constexpr float TOP = 0.97f;

FishInfo Fish(int species, float length) { return FishInfo(species, 1, length, LOW, std::nullopt); }

TEST(LobbyFishingResultQueue, OnlyTheScreensTheCatchCallsForInTheirOrder) {
    struct Case {
        const char* name;
        bool newFish, gradeUp;
        int oldLevel, newLevel;
        std::deque<R> queue;
    };
    const Case cases[] = {
        {"known species, nothing better", false, false, 3, 3, {R::End}},
        {"a new species, same level", true, true, 3, 3, {R::NewFish, R::UpdateGrade, R::LevelUp, R::End}},
        {"a better grade only", false, true, 3, 3, {R::UpdateGrade, R::LevelUp, R::End}},
        {"two levels at once", true, true, 1, 3,
         {R::NewFish, R::UpdateGrade, R::LevelUp, R::LevelUpTrophy, R::Unlock, R::End}},
        {"a level reached without a better grade", false, false, 1, 2, {R::LevelUp, R::LevelUpTrophy, R::Unlock, R::End}},
        {"a level lost", false, false, 3, 2, {R::End}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LobbyFishingResultState::BuildQueue(c.newFish, c.gradeUp, c.oldLevel, c.newLevel), c.queue);
    }
}

/// What the player sees, frame by frame, from the lobby's opening to the map.
class LobbyResultScreens : public LobbyTest::LobbyFixture {
protected:
    PlayerData& Player() { return UserDataManager::Instance()->Player(); }
    LobbyUIManager& Ui() { return *LobbyUIManager::Instance(); }

    /// The player before the match: these species already caught, at the level they earn.
    void Own(const std::vector<FishInfo>& caught) {
        world.MakeCurrent();
        for (const FishInfo& fish : caught) Player().AddFishData(fish, 101);
        Player().SetLevel(PlayerLevelUtils::GetLevel(Player().GetTotalGradePoint()));
    }
    void HandOver(std::vector<FishInfo> catches) {
        Statics().fishingResultData = std::make_shared<std::vector<FishInfo>>(std::move(catches));
    }
    std::string Front() { return ResultScreensTest::Front(Ui()); }
    /// Into the lobby, then every screen that comes to the front and every state, until the map.
    void Watch() {
        ASSERT_TRUE(EnterLobby());
        const int frames = RunUntil([this] {
            world.MakeCurrent();
            if (const std::string now = Front(); !now.empty() && (screens.empty() || screens.back() != now)) screens.push_back(now);
            if (const auto state = State(); state && (states.empty() || states.back() != *state)) states.push_back(*state);
            if (screens.size() && screens.back() == "Levels") NoteMarks();
            return State() == S::FishingMapSelect;
        }, 60 * 300);
        ASSERT_GT(frames, 0) << "the screens never ended";
        world.MakeCurrent();
    }

    /// The level table's rows of newly reached levels: hidden marks seen, and the most marks stamped at once.
    void NoteMarks() {
        const LobbyFishingResultManager& result = *LobbyFishingResultManager::Instance();
        int stamped = 0;
        for (const auto& ref : Ui().fishingResultLevelUp->activeItems) {
            const LobbyUserLevelUnlockListItem* row = ref.Get();
            const int level = row ? row->DataIndex() + 1 : 0;
            if (!row || level <= result.OldLevel() || level > result.NewLevel() || !row->completeObject) continue;
            const float scale = row->completeObject->GetTransform().LocalScale().x;
            if (scale == 0.0f) hiddenMarks.insert(level);
            if (row->completeObject->ActiveSelf() && scale == 1.0f) ++stamped;
        }
        mostStamped = std::max(mostStamped, stamped);
    }

    std::vector<std::string> screens;
    std::vector<S> states;
    std::set<int> hiddenMarks;
    int mostStamped = 0;
};

TEST_F(LobbyResultScreens, KnownSpeciesWithoutABetterGradeShowOnlyTheTally) {
    Own({Fish(1, TOP)});
    HandOver({Fish(1, LOW), Fish(1, LOW)});
    Watch();
    EXPECT_EQ(screens, (std::vector<std::string>{"Tally"}));
    // The counter counted every catch's points, ending on the accounted total.
    EXPECT_EQ(Ui().fishingResultAccounting->currentPointText->text,
              std::to_string(LobbyFishingResultManager::Instance()->NewFishingPoint()));
    EXPECT_FALSE(Ui().fishingResultAccounting->Owner().ActiveSelf()) << "hidden by the state at its end";
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyResultScreens, ANewSpeciesShowsTheNewFishTheGradesAndTheLevelTableButNoLevelUp) {
    HandOver({Fish(1, LOW)});
    Watch();
    ASSERT_EQ(LobbyFishingResultManager::Instance()->OldLevel(), LobbyFishingResultManager::Instance()->NewLevel());
    EXPECT_EQ(screens, (std::vector<std::string>{"Tally", "NewFish", "Grades", "Levels"}));
    // The encyclopedia counted up to the new number of species, out of every species.
    LobbyFishingResultNewFish& newFish = *Ui().fishingResultNewFish;
    EXPECT_EQ(newFish.currentCountText->text, "1");
    EXPECT_EQ(newFish.totalCountText->text, "26");
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyResultScreens, ABetterGradeOfAKnownSpeciesShowsTheGradesAndTheLevelTable) {
    Own({Fish(1, LOW), Fish(2, TOP)});
    const int before = Player().Level();
    const FishInfo better = Fish(1, 0.3f);
    ASSERT_GT(better.GetGradePoint(), 1);
    HandOver({better});
    Watch();
    ASSERT_EQ(LobbyFishingResultManager::Instance()->NewLevel(), before) << "the data keeps the level";
    EXPECT_EQ(screens, (std::vector<std::string>{"Tally", "Grades", "Levels"}));
    // One cell for the species, the grade total counted up to the new figure out of 4 a species.
    LobbyFishingResultUpdateFishGrade& grades = *Ui().fishingResultUpdateFishGrade;
    ASSERT_EQ(grades.newFishInfoTable.size(), 1u);
    ASSERT_EQ(grades.newFishInfoTable[0].size(), 1u);
    EXPECT_EQ(grades.newFishInfoTable[0][0].oldGrade, 1);
    EXPECT_EQ(grades.currentCountText->text, std::to_string(LobbyFishingResultManager::Instance()->NewFishGradeCount()));
    EXPECT_EQ(grades.totalCountText->text, "104");
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyResultScreens, TwoLevelsAtOnceStampBothRowsThenTheCertificateAndEveryUnlock) {
    HandOver({Fish(8, TOP), Fish(9, TOP), Fish(10, TOP)});
    Watch();
    const LobbyFishingResultManager& result = *LobbyFishingResultManager::Instance();
    ASSERT_EQ(result.OldLevel(), 1);
    ASSERT_EQ(result.NewLevel(), 3) << "12 grade points reach the row of 10";
    EXPECT_EQ(screens, (std::vector<std::string>{"Tally", "NewFish", "Grades", "Levels", "Certificate", "Unlocks"}));

    // Both rows gained waited with their marks hidden and were stamped as the list reached them.
    EXPECT_EQ(hiddenMarks, (std::set<int>{2, 3}));
    EXPECT_EQ(mostStamped, 2);

    LobbyFishingResultLevelUpCertificate& certificate = *Ui().fishingResultLevelUpCertificate;
    EXPECT_EQ(certificate.levelNameText->text, MasterPlayerLevelCollection::Get(3)->name.ToString());
    EXPECT_EQ(certificate.gradeCountText->text, "12");

    // The rewards of levels 2 and 3 in table order: each level's areas before its items.
    std::vector<std::string> expected;
    for (const UserLevelUnlockInfo& row : PlayerLevelUtils::GetUnlcokInfoList(3, 12))
        if (row.level == 2 || row.level == 3)
            for (const FishingResultLevelReward& reward : row.unlockRewardList) expected.push_back(reward.GetName());
    std::vector<std::string> shown;
    for (const FishingResultLevelReward& reward : Ui().fishingResultUnlock->dataList) shown.push_back(reward.GetName());
    EXPECT_FALSE(expected.empty()) << "the packaged levels 2 and 3 unlock something";
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(Ui().fishingResultUnlock->hasEventReward);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

TEST_F(LobbyResultScreens, AfterACompetitionItsRecordIsSavedBeforeTheResultScreens) {
    auto record = std::make_shared<FishingCompetitionData>(3, 401);
    record->SetRank(1);
    Statics().competitionResultData = record;
    HandOver({Fish(1, LOW)});
    ASSERT_TRUE(EnterLobby());
    // The record is saved as the lobby opens, before the first result screen.
    EXPECT_EQ(State(), S::FishingResultAccounting);
    EXPECT_NE(Player().GetCompetitionData(401), nullptr);
    EXPECT_EQ(Statics().competitionResultData, nullptr);
    EXPECT_GT(RunUntil([this] {
        world.MakeCurrent();
        if (const auto state = State(); state && (states.empty() || states.back() != *state)) states.push_back(*state);
        return State() == S::FishingMapSelect;
    }, 60 * 300), 0);
    EXPECT_EQ(states.back(), S::FishingMapSelect);
    EXPECT_EQ(OtherErrors(), 0) << ErrorText();
}

} // namespace
