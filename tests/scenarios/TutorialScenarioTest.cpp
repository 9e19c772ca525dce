#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/VrService.h"
#include "tests/game/fishing/CatchSight.h"
#include "tests/support/TempFolder.h"

// A new player's whole first run as the host plays it with the shipped tutorial script, on a fresh data
// folder and on twenty seeds (the script waits for what the player sees, so the bites' and fights' own
// timing does not matter), and on a folder where the terms were accepted before: the title, the terms,
// the tutorial pond, the three teleports, three fish, back to the lobby; afterwards the saved player holds
// the catch, its points and the finished tutorial.

namespace {

namespace fs = std::filesystem;
using PlayerState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
using ZUNT::VR::Morv::MorvConstants;

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

/// Enough game time for the script with room to spare; the run stops in the lobby.
constexpr int MOST_FRAMES = 60 * 400;

/// One host run of a script, watched as it plays.
class TutorialRun {
public:
    /// Starts the run on the data folder (by default a fresh one of its own).
    void Start(const std::string& inputScript, uint32_t seed = 1, const std::string& dataDir = {}) {
        options.dataDir = dataDir.empty() ? (fs::path(folder.path) / "data").string() : dataDir;
        options.seed = seed;
        options.inputScript = inputScript;
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        ASSERT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        world->AddSceneLoadedHandler([this](Engine::Scene& scene, Engine::LoadSceneMode) { scenes.push_back(scene.name); });
        Morv::StartHostWorld(*world, *preparation);
        sight = std::make_unique<FishingMatchTest::CatchSight>(*world);
    }
    std::optional<PlayerState> State() const {
        world->MakeCurrent();
        ZUNT::VR::Morv::FishingManager* match = ZUNT::VR::Morv::FishingManager::Find();
        ZUNT::VR::Morv::FishingPlayer* self = match ? match->Self() : nullptr;
        return self ? self->StateMachine().CurrentStateValue() : std::nullopt;
    }
    std::string ActiveScene() const {
        const Engine::Scene* active = world->ActiveScene();
        return active ? active->name : std::string();
    }
    /// Plays until the lobby is open (and a second more), noting each player state as it changes; stops
    /// early when the script fails.
    void PlayToTheLobby() {
        int lobbyFrames = 0;
        for (int frame = 0; frame < MOST_FRAMES && lobbyFrames < 60 && Platform::VrService::Of(*world).ScriptFailure().empty(); ++frame) {
            world->Step();
            sight->Look();
            // Where the drone rests a second after stowing a fish: at the home it took at the fishing spot.
            // (The third fish's stash may outlast the last lesson.)
            caughtOnce |= State() == PlayerState::TutorialHookedFish;
            idleFrames = sight->DroneIdle().value_or(false) ? idleFrames + 1 : 0;
            if (caughtOnce && idleFrames == 60) {
                droneRests.push_back(sight->DroneFromHome().value_or(1e9f));
                droneText = sight->DroneText();
            }
            if (std::optional<PlayerState> now = State(); now && (seen.empty() || seen.back() != *now)) {
                seen.push_back(*now);
                trace << static_cast<int>(*now) << "@" << world->time.time << " ";
            }
            if (ActiveScene() == "Lobby") ++lobbyFrames;
        }
    }
    /// The "TutorialStep" analytics events' steps, in order.
    std::vector<int> PostedSteps() const {
        std::vector<int> steps;
        for (const auto& event : world->Service<Platform::AnalyticsService>().Events()) {
            if (event.name != "TutorialStep") continue;
            for (const auto& [key, value] : event.parameters)
                if (key == "step" && std::holds_alternative<std::int64_t>(value))
                    steps.push_back(static_cast<int>(std::get<std::int64_t>(value)));
        }
        return steps;
    }

    /// What a player's first run leaves, seen in the game and in the saved document.
    void ExpectTheTutorialPlayedToTheLobby(const std::vector<std::string>& expectedScenes) {
        EXPECT_EQ(Platform::VrService::Of(*world).ScriptFailure(), "");
        EXPECT_FALSE(Platform::VrService::Of(*world).IsScriptRunning()) << "the script played out";
        using S = PlayerState;
        const std::vector<PlayerState> expected = {
            S::TutorialListenMove, S::TutorialStep1Idle, S::TutorialStep1Teleport, S::TutorialStep2Idle,
            S::TutorialStep2Teleport, S::TutorialStep3Idle, S::TutorialStep3Teleport,
            // The first fish, with every lesson.
            S::TutorialFirstCast, S::TutorialFirstWaitHit, S::TutorialFirstBattle, S::TutorialHookedFish,
            // Two more on their own.
            S::TutorialIdle, S::TutorialWaitHit, S::TutorialBattle, S::TutorialHookedFish,
            S::TutorialIdle, S::TutorialWaitHit, S::TutorialBattle, S::TutorialHookedFish,
            S::TutorialBackToLobby};
        EXPECT_EQ(seen, expected) << "states (value@seconds): " << trace.str();
        // All three fish: the line ran to the fish through each fight and landing, and the drone came
        // back to its home by the fishing spot, not to the world's origin.
        EXPECT_GT(sight->fightFrames, 0);
        EXPECT_EQ(sight->fightFramesOffTheFish, 0) << "of " << sight->fightFrames << " frames of the fights";
        EXPECT_GT(sight->landedFrames, 0);
        EXPECT_EQ(sight->landedFramesOffTheFish, 0) << "of " << sight->landedFrames << " frames of the landings";
        ASSERT_FALSE(droneRests.empty()) << "the drone came to rest after a catch";
        for (float distance : droneRests) EXPECT_LT(distance, 1e-2f) << "the drone rests at its seat's place: " << droneText;
        EXPECT_EQ(ActiveScene(), "Lobby");
        EXPECT_EQ(scenes, expectedScenes);
        EXPECT_EQ(PostedSteps(), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 2000, 2001, 2002, 2003, 3000, 4000}));
        // The lobby's screens that are not built yet say so.
        EXPECT_EQ(capture->Count(Engine::LogSeverity::Error) - capture->Count(Engine::LogSeverity::Error, "screen yet; back to the menu"), 0)
            << ::testing::PrintToString(capture->Texts(Engine::LogSeverity::Error));

        // The saved document, read back from the data folder as the next run finds it.
        const Morv::HostPlayerProgress progress = Morv::ReadPlayerProgress(*world);
        capture.reset();
        world.reset();
        Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(options.dataDir));
        const std::string document = store.GetString(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY);
        ASSERT_FALSE(document.empty()) << "nothing saved";
        const nlohmann::json player = nlohmann::json::parse(document)["player"];
        EXPECT_EQ(player["tutorialStep"], MorvConstants::TUTORIAL_FINISH);
        EXPECT_TRUE(player["isAcceptAgreement"].get<bool>());
        int caught = 0;
        for (const auto& fish : player["fishList"]) caught += fish["count"].get<int>();
        EXPECT_EQ(caught, 3);
        EXPECT_EQ(progress.fishCaught, 3);
        EXPECT_GT(player["fishingPoint"].get<int>(), 500) << "the new player's 500 and the catch's points";
    }

    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
    std::unique_ptr<FishingMatchTest::CatchSight> sight;
    bool caughtOnce = false;
    int idleFrames = 0;
    std::vector<float> droneRests;
    std::string droneText;
    std::vector<std::string> scenes;
    std::vector<PlayerState> seen;
    std::ostringstream trace;
};

class TutorialScenario : public ::testing::TestWithParam<uint32_t>, public TutorialRun {};

const std::vector<std::string> FIRST_RUN_SCENES = {"Boot", "Title", "Loading", "Fishing", "Stage_Tutorial", "Loading", "Lobby"};

TEST_P(TutorialScenario, TheShippedScriptPlaysTheTutorialToTheLobby) {
    Start(ShippedScript("tutorial.json"), GetParam());
    PlayToTheLobby();
    ExpectTheTutorialPlayedToTheLobby(FIRST_RUN_SCENES);
}

// Each seed is a test of its own, so the runner spreads them over its jobs.
INSTANTIATE_TEST_SUITE_P(Seeds, TutorialScenario, ::testing::Range<uint32_t>(1, 21),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Seed" + std::to_string(info.param); });

TEST(TutorialScenarioAfterTheTerms, TheShippedScriptPlaysOnAFolderWhereTheTermsWereAccepted) {
    // The README's two examples in a row: the terms accepted in one run, the tutorial played in the next.
    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    options.dataDir = (fs::path(folder.path) / "data").string();
    options.inputScript = ShippedScript("accept-terms.json");
    options.seconds = 30.0;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(Morv::RunHost(options, out, err), 0);
    std::fclose(out);
    std::fclose(err);
    {
        Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(options.dataDir));
        const nlohmann::json player = nlohmann::json::parse(store.GetString(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY))["player"];
        ASSERT_TRUE(player["isAcceptAgreement"].get<bool>()) << "the first run accepted the terms";
        ASSERT_NE(player["tutorialStep"], MorvConstants::TUTORIAL_FINISH);
    }
    TutorialRun second;
    second.Start(ShippedScript("tutorial.json"), 1, options.dataDir);
    second.PlayToTheLobby();
    second.ExpectTheTutorialPlayedToTheLobby(FIRST_RUN_SCENES);
}

} // namespace
