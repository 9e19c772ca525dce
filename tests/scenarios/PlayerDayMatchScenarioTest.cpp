#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/foundation/userdata/UserData.h"
#include "tests/scenarios/PlayerDaySupport.h"
#include "tests/support/TempFolder.h"

// The day's match on every seed of a table: the shipped script reels while the fish's shadow is in the
// ring, jerks the rod against it as it heads out, lifts it once it is worn out and casts again after a
// lost fight, so whatever the fish do, the day lands one, shows it on the lobby's result screens, is
// turned down at the rod shop for too few points and pays for its bait with what the catch earned.

namespace {

namespace fs = std::filesystem;
using namespace ZUNT::VR::Morv;

class PlayerDayMatch : public ::testing::TestWithParam<unsigned> {
protected:
    /// One tutorial for the whole table: the folder a new player leaves after the first launch.
    static void SetUpTestSuite() {
        folder = std::make_unique<TestSupport::TempFolder>();
        tutorial = std::make_unique<PlayerDay::RunRecord>(
            PlayerDay::Play(Start(), PlayerDay::ShippedScript("tutorial.json"), "FishingMapSelect", PlayerDay::TUTORIAL_SECONDS));
    }
    static void TearDownTestSuite() {
        tutorial.reset();
        folder.reset();
    }
    static std::string Start() { return (fs::path(folder->path) / "start").string(); }

    static std::unique_ptr<TestSupport::TempFolder> folder;
    static std::unique_ptr<PlayerDay::RunRecord> tutorial;
};

std::unique_ptr<TestSupport::TempFolder> PlayerDayMatch::folder;
std::unique_ptr<PlayerDay::RunRecord> PlayerDayMatch::tutorial;

TEST_P(PlayerDayMatch, TheDayLandsAFishShowsItOnTheResultScreensIsRefusedTheRodAndBuysItsBaitWithThePoints) {
    ASSERT_TRUE(tutorial->settled && tutorial->player) << tutorial->scriptFailure;
    const unsigned seed = GetParam();
    const fs::path data = fs::path(folder->path) / ("seed" + std::to_string(seed));
    fs::copy(Start(), data, fs::copy_options::recursive);

    PlayerDay::ResultSight results;
    PlayerDay::RodConfirmSight rodConfirm;
    const PlayerDay::RunRecord day = PlayerDay::Play(data.string(), PlayerDay::ShippedScript("player-day.json"), "FishingMapSelect",
                                                     PlayerDay::DAY_SECONDS, seed, [&](Engine::World&) {
                                                         results.Look();
                                                         rodConfirm.Look();
                                                     });
    ASSERT_TRUE(day.settled) << "the script is at: " << day.scriptFailure;
    EXPECT_TRUE(day.scriptFailure.empty()) << day.scriptFailure;

    ASSERT_FALSE(results.screens.empty()) << "no result screens after the match";
    EXPECT_EQ(results.screens.front(), "Tally");
    ASSERT_EQ(results.tallyFish.size(), 1u) << "the one fish landed";
    const UserData saved = UserData::CreateFromJson(PlayerDay::SavedDocument(data.string()));
    const PlayerData& player = saved.Player();
    EXPECT_EQ(PlayerDay::FishCaught(player), PlayerDay::FishCaught(*tutorial->player) + 1);
    EXPECT_TRUE(player.HasFishData(results.tallyFish.front()));
    const int tallied = std::stoi(results.tallyPoints);
    EXPECT_GT(tallied, tutorial->player->FishingPoint()) << "the catch earned points";
    EXPECT_EQ(player.FishingPoint(), tallied - PlayerDay::DAY_BAIT_PRICE);
    EXPECT_EQ(player.ActiveBaitId(), PlayerDay::DAY_BAIT);
    EXPECT_EQ(rodConfirm.ownedPoints, results.tallyPoints) << "the rod's confirm asked against the match's points";
    EXPECT_TRUE(rodConfirm.Said(PlayerDay::TOO_FEW_POINTS));
    EXPECT_FALSE(player.HasRod(PlayerDay::DAY_ROD));
    EXPECT_EQ(player.ActiveRodId(), tutorial->player->ActiveRodId());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayerDayMatch, ::testing::Range(1u, 11u));

} // namespace
