// The competition clock: which cue a frame crosses, and a competition on the
// hub whose master alone sends its half, 60-s, 10-s and count-down cues.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/fishing/match/FishingCompetitionClock.h"
#include "game/guidance/music/FishingBGMManager.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"

using namespace FishingMatchTest;
using ZUNT::VR::Morv::FishingCompetitionClock;
using ZUNT::VR::Morv::FishingManagerNetwork;
using ZUNT::VR::Morv::MasterEvent;
using Cmd = FishingManagerNetwork::Command;
using FishingState = FishingManager::FishingState;

namespace {

struct CueCase {
    const char* name;
    float before;
    float now;
    int eventTime;
    std::optional<Cmd> cue;
};

class CrossedCue : public ::testing::TestWithParam<CueCase> {};

TEST_P(CrossedCue, IsTheFirstThatHolds) {
    const CueCase& c = GetParam();
    EXPECT_EQ(FishingCompetitionClock::CrossedCue(c.before, c.now, c.eventTime), c.cue);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, CrossedCue,
    ::testing::Values(
        CueCase{"Half", 150.01f, 149.99f, 300, Cmd::FishingSyncTimeHalf},
        CueCase{"HalfOfAnOddTime", 150.01f, 149.99f, 301, Cmd::FishingSyncTimeHalf},
        CueCase{"NotYetHalf", 150.5f, 150.01f, 301, std::nullopt},
        CueCase{"Sixty", 60.01f, 59.99f, 300, Cmd::FishingSyncTime60},
        CueCase{"NoSixtyInAMinuteMatch", 60.01f, 59.99f, 60, std::nullopt},
        CueCase{"Ten", 10.01f, 9.99f, 300, Cmd::FishingSyncTime10},
        CueCase{"NoTenInATenSecondMatch", 10.01f, 9.99f, 10, std::nullopt},
        CueCase{"CountDownFive", 5.01f, 4.99f, 300, Cmd::FishingSyncCountDown},
        CueCase{"CountDownOne", 1.01f, 0.99f, 300, Cmd::FishingSyncCountDown},
        CueCase{"CountDownLastSecond", 0.01f, 0.0f, 300, std::nullopt},
        CueCase{"WithinASecond", 3.9f, 3.1f, 300, std::nullopt},
        CueCase{"ALongFrameGivesOneCountDown", 4.5f, 1.5f, 300, Cmd::FishingSyncCountDown},
        // A short match's half falls in the count-down: the count-down wins, no half cue.
        CueCase{"HalfInsideTheCountDown", 5.01f, 4.99f, 11, Cmd::FishingSyncCountDown},
        CueCase{"QuietMinute", 100.0f, 99.98f, 300, std::nullopt},
        // Ten and sixty crossed in one frame of a 120-s match: ten first.
        CueCase{"TenBeforeSixty", 61.0f, 9.0f, 120, Cmd::FishingSyncTime10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockArithmetic, RemainingTimeNeverFallsBelowZero) {
    EXPECT_FLOAT_EQ(FishingCompetitionClock::RemainingTime(300, 100.5f), 199.5f);
    EXPECT_FLOAT_EQ(FishingCompetitionClock::RemainingTime(300, 301.0f), 0.0f);
}

// --- a competition on the hub -----------------------------------------------------------------

class CompetitionOnTheHub : public MatchFixture {
protected:
    static constexpr int EVENT_TIME = 70;

    void SetUp() override {
        FormRoom(2);
        OpenMatch(COMPETITION_EVENT);
        ASSERT_TRUE(RunUntil([&] {
            for (auto& c : clients)
                if (!c->Manager() || c->Manager()->State() != FishingState::Fishing) return false;
            return true;
        }, 6000));
        // A shorter event, the same everywhere.
        SetEventTime(EVENT_TIME);
    }
};

TEST_F(CompetitionOnTheHub, TheMastersCuesResetTheOtherClockAtHalfSixtyTenAndEachLastSecond) {
    Client& master = *clients[0];
    Client& other = *clients[1];
    // The other client's clock runs slow, so each cue shows as a jump to the master's whole second.
    other.world.time.timeScale = 0.5f;
    std::vector<int> jumps;
    float last = other.Manager()->EventElapsedTime();
    bool boardHiddenBeforeCountDown = false;
    for (int frame = 0; frame < (EVENT_TIME - 1) * 60 + 30; ++frame) {
        Step();
        const float elapsed = other.Manager()->EventElapsedTime();
        if (elapsed - last > 0.05f) {
            jumps.push_back(static_cast<int>(elapsed));
            // Reset to the whole second, then this frame's slow step added.
            EXPECT_NEAR(elapsed, static_cast<float>(jumps.back()) + 0.5f / 60.0f, 1e-4f) << "a cue carries whole seconds";
            if (jumps.back() < 65) boardHiddenBeforeCountDown |= !other.Manager()->IsShowRankingBoard();
        }
        last = elapsed;
    }
    EXPECT_EQ(jumps, (std::vector<int>{10, 35, 60, 65, 66, 67, 68, 69}));
    EXPECT_FALSE(boardHiddenBeforeCountDown);
    for (auto& c : clients) EXPECT_FALSE(c->Manager()->IsShowRankingBoard()) << "hidden at the first count-down";
    master.world.MakeCurrent();
    EXPECT_TRUE(ZUNT::VR::Morv::FishingBGMManager::Instance()->IsNearTimeLimitOver()) << "its own clock crossed 60 s";
    EXPECT_EQ(master.Warnings("Dropped"), 0);
    EXPECT_EQ(other.Warnings("Dropped"), 0);
}

TEST_F(CompetitionOnTheHub, ANonMasterWhoseTimeIsUpSendsNothing) {
    Client& other = *clients[1];
    // The master stops getting frames: the other client's clock runs out alone.
    clients[0]->stalled = true;
    Step(EVENT_TIME * 60 + 60);
    EXPECT_FLOAT_EQ(other.Manager()->EventRemainingTime(), 0.0f);
    EXPECT_EQ(other.Manager()->State(), FishingState::Fishing);
    EXPECT_TRUE(other.Manager()->IsShowRankingBoard()) << "no count-down cue reached it";
}

} // namespace
