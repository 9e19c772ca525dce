#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/fishing/FishingManager.h"
#include "game/fishing/FishingPlayer.h"
#include "game/fishing/FishingPlayerStateMachine.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "tests/support/TempFolder.h"

// A new player's whole first run as the host plays it with the shipped tutorial script: the terms,
// the tutorial pond, the lessons in order.

namespace {

using PlayerState = ZUNT::VR::Morv::FishingPlayerStateMachine::State;

std::string ShippedScript(const char* name) {
    return (std::filesystem::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

class TutorialScenario : public ::testing::Test {
protected:
    void Start(const std::string& inputScript) {
        options.dataDir = (std::filesystem::path(folder.path) / "data").string();
        options.inputScript = inputScript;
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        ASSERT_TRUE(preparation) << error;
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        capture = std::make_unique<Engine::ConsoleCapture>(world->console);
        Morv::StartHostWorld(*world, *preparation);
    }
    std::optional<PlayerState> State() const {
        world->MakeCurrent();
        ZUNT::VR::Morv::FishingManager* match = ZUNT::VR::Morv::FishingManager::Find();
        ZUNT::VR::Morv::FishingPlayer* self = match ? match->Self() : nullptr;
        return self ? self->StateMachine().CurrentStateValue() : std::nullopt;
    }
    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ConsoleCapture> capture;
};

TEST_F(TutorialScenario, TheShippedScriptPlaysTheTutorialFromAFreshDataFolder) {
    Start(ShippedScript("tutorial.json"));
    const std::vector<PlayerState> expected = {PlayerState::TutorialListenMove, PlayerState::TutorialStep1Idle,
                                               PlayerState::TutorialStep1Teleport};
    std::vector<PlayerState> seen;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        world->Step();
        if (std::optional<PlayerState> now = State(); now && (seen.empty() || seen.back() != *now)) seen.push_back(*now);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ZUNT::VR::Morv::UserDataManager::Instance()->Player().TutorialStep(),
              ZUNT::VR::Morv::MorvConstants::TUTORIAL_TELEPORT_STEP_2);
    EXPECT_EQ(capture->Count(Engine::LogSeverity::Error), 0);
}

} // namespace
