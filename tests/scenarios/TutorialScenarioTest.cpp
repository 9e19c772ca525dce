#include <gtest/gtest.h>

#include <cstdint>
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
#include "tests/support/TempFolder.h"

// A new player's whole first run as the host plays it with the shipped tutorial script, on a fresh data
// folder: the title, the terms, the tutorial pond, the three teleports, three fish, back to the lobby;
// afterwards the saved player holds the catch, its points and the finished tutorial.

namespace {

namespace fs = std::filesystem;
using PlayerState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
using ZUNT::VR::Morv::MorvConstants;

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

/// Enough game time for the script with room to spare; the run stops in the lobby.
constexpr int MOST_FRAMES = 60 * 300;

class TutorialScenario : public ::testing::Test {
protected:
    void Start(const std::string& inputScript) {
        options.dataDir = (fs::path(folder.path) / "data").string();
        options.inputScript = inputScript;
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        ASSERT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        world->AddSceneLoadedHandler([this](Engine::Scene& scene, Engine::LoadSceneMode) { scenes.push_back(scene.name); });
        Morv::StartHostWorld(*world, *preparation);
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
    /// Plays until the lobby is open (and a second more), noting each player state as it changes.
    void PlayToTheLobby() {
        int lobbyFrames = 0;
        for (int frame = 0; frame < MOST_FRAMES && lobbyFrames < 60; ++frame) {
            world->Step();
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

    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
    std::vector<std::string> scenes;
    std::vector<PlayerState> seen;
    std::ostringstream trace;
};

TEST_F(TutorialScenario, TheShippedScriptPlaysTheTutorialToTheLobby) {
    Start(ShippedScript("tutorial.json"));
    PlayToTheLobby();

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
    EXPECT_EQ(ActiveScene(), "Lobby");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Fishing", "Stage_Tutorial", "Loading", "Lobby"}));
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
    int caught = 0;
    for (const auto& fish : player["fishList"]) caught += fish["count"].get<int>();
    EXPECT_EQ(caught, 3);
    EXPECT_EQ(progress.fishCaught, 3);
    EXPECT_GT(player["fishingPoint"].get<int>(), 500) << "the new player's 500 and the catch's points";
}

} // namespace
