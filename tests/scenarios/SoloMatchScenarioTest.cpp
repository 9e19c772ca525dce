#include <gtest/gtest.h>

#include <string>

#include "game/fishing/drone/FishingDrone.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyManager.h"
#include "tests/game/fishing/CatchSight.h"
#include "tests/game/fishing/FishingMatchTestSupport.h"
#include "tests/game/fishing/ScriptedAngler.h"

// A solo free match on the places and times of day of the master data, played
// from the controller alone: a swing casts, a fish of that stage comes and
// bites, the strike hooks it, reel presses and the lift land it, the drone
// stows it in the cooler box, the player leaves through the leave dialog, and
// the catch is what the lobby is handed. All along the line runs to the
// hooked fish and the drone comes home to its seat's place. (The estuary's afternoon has one fish
// for this angler's bait, a rarity-3 fish that keeps swimming out of the ring:
// only jerks of the hand that pull it back let the presses wear it down.)

namespace {

using namespace FishingMatchTest;
using ZUNT::VR::Morv::LobbyFishingResultManager;
using ZUNT::VR::Morv::LobbyManager;
using PlayerState = ScriptedAngler::PlayerState;

struct Stage {
    const char* name;
    int eventId;
};

class SoloMatchScenario : public MatchFixture, public ::testing::WithParamInterface<Stage> {};

TEST_P(SoloMatchScenario, CastBiteFightDroneCoolerBoxAndLeave) {
    Client& c = Add();
    c.world.MakeCurrent();
    c.matching->EnableOfflineMode();
    OpenMatch(c, GetParam().eventId);
    ASSERT_TRUE(RunUntil([&] { return AllFadedIn(); }, 6000)) << c.ErrorText();

    ScriptedAngler angler(c.world);
    CatchSight sight(c.world);
    pump = [&] {
        angler.Update();
        sight.Look();
    };
    ASSERT_TRUE(RunUntil([&] { return angler.Done(); }, 60 * 600))
        << "stuck " << ScriptedAngler::ToString(angler.GetPhase()) << " after " << angler.TrailText() << "; casts "
        << angler.Casts() << ", bites " << angler.Bites() << ", strikes " << angler.Strikes() << ", pull-backs "
        << angler.PullBacks() << "\n" << c.ErrorText();
    FishingPlayer* self = c.Manager()->Self();
    ASSERT_EQ(self->CaughtFishInfoList()->size(), 1u);
    const std::string caught = self->CaughtFishInfoList()->front().ToString();
    const auto& trail = angler.Trail();
    const std::vector<PlayerState> catchStates = {PlayerState::Idle, PlayerState::WaitHit, PlayerState::Battle,
                                                  PlayerState::HookedFish, PlayerState::Idle};
    ASSERT_GE(trail.size(), catchStates.size());
    EXPECT_EQ(std::vector<PlayerState>(trail.end() - 5, trail.end()), catchStates) << angler.TrailText();
    // The line ran to the fish all through the fight and the landing, and the drone came home to its seat.
    EXPECT_GT(sight.fightFrames, 0);
    EXPECT_EQ(sight.fightFramesOffTheFish, 0) << "of " << sight.fightFrames << " frames of the fight";
    EXPECT_GT(sight.landedFrames, 0);
    EXPECT_EQ(sight.landedFramesOffTheFish, 0) << "of " << sight.landedFrames << " frames of the landing";
    Step(60);
    ASSERT_TRUE(sight.DroneFromHome());
    EXPECT_LT(*sight.DroneFromHome(), 1e-2f) << "the drone hovers at its seat's place";

    angler.Leave();
    auto& lobby = LobbyManager::Statics::Of(c.world);
    ASSERT_TRUE(RunUntil([&] { return c.Active() == "Lobby"; }, 60 * 30))
        << "leaving: " << ScriptedAngler::ToString(angler.GetPhase()) << " after " << angler.TrailText();
    // The lobby's accounting takes the hand-over as the lobby opens: exactly that catch.
    c.world.MakeCurrent();
    const auto& accounted = LobbyFishingResultManager::Instance()->FishingResultFishInfoList();
    ASSERT_EQ(accounted.size(), 1u);
    EXPECT_EQ(accounted.front().ToString(), caught);
    EXPECT_EQ(lobby.competitionResultData, nullptr) << "a free match has no competition result";
    // The fishing scene opened without the lobby has no start-up bank for the music's rarity switch.
    EXPECT_EQ(c.Errors() - c.Errors("no loaded bank holds it"), 0) << c.ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Stages, SoloMatchScenario,
                         ::testing::Values(Stage{"StreamMorning", 101}, Stage{"StreamAfternoon", 103},
                                           Stage{"BayMorning", 201}, Stage{"BayAfternoon", 203},
                                           Stage{"EstuaryMorning", 301}, Stage{"EstuaryAfternoon", 303}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
