#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/Game.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A first run as a new player starts it: the host's world on a data folder that
// does not exist yet, up to the first frame of the game's first scene.
TEST(HostFirstFrameScenario, AFreshDataFolderReachesTheFirstSceneWithoutAnError) {
    TestSupport::TempFolder folder;
    Morv::HostOptions options;
    options.dataDir = (std::filesystem::path(folder.path) / "new" / "morv").string();
    options.frames = 1;

    std::string error;
    std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
    ASSERT_TRUE(preparation) << error;
    Engine::World world(Morv::HostWorldOptions(options));
    Engine::ConsoleCapture capture(world.console);
    Morv::StartHostWorld(world, *preparation);
    const Morv::HostRunSummary summary = Morv::RunHostFrames(world, options);

    EXPECT_EQ(summary.frames, 1);
    EXPECT_EQ(summary.activeScene, ZUNT::VR::Morv::FirstSceneName());
    EXPECT_FALSE(world.Store().IsInMemory());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.dataDir) / "prefs.db"));
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0) << [&] {
        std::string lines;
        for (const std::string& line : capture.Texts(Engine::LogSeverity::Error)) lines += line + "\n";
        return lines;
    }();
}

} // namespace
