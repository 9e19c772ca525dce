#include <gtest/gtest.h>

#include <string>

#include "framework/core/camera/CameraManager.h"
#include "game/Game.h"
#include "game/foundation/scene/EndingScene.h"
#include "game/foundation/scene/SceneList.h"
#include "game/foundation/scene/SceneTransitioner.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::Morv::SceneList;

namespace {

using GameScenesTest = SceneFlowFixture;

TEST_F(GameScenesTest, EveryPackagedSceneIsRegistered) {
    std::optional<SceneList> list = SceneList::Load();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->scenes, (std::vector<std::string>{"Boot", "Title", "Loading", "Lobby", "Fishing", "Aquarium_river", "Aquarium_sea", "Error", "Ending"}));
    for (const std::string& scene : list->scenes) EXPECT_TRUE(world.HasScene(scene)) << scene;
    EXPECT_EQ(Errors(), 0);
}

// What the host does: a fresh world opens the boot scene and, ten seconds
// later, stands in the title with nothing logged as an error.
TEST_F(GameScenesTest, ARunOpensTheBootSceneAndReachesTheTitle) {
    EXPECT_EQ(ZUNT::VR::Morv::FirstSceneName(), "Boot");
    world.LoadScene(ZUNT::VR::Morv::FirstSceneName());
    world.RunFrames(600);
    EXPECT_EQ(Active(), "Title");
    EXPECT_EQ(Errors(), 0);
    // Only the start's word that saves stay on the device when no game server is set, once.
    const int noServer = capture.Count(Engine::LogSeverity::Warning, "No game server is set");
    EXPECT_LE(noServer, 1);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Warning) - noServer, 0);
}

// Every row of every game scene's table plays to its target, through the
// loading scene where the row says so.
TEST_F(GameScenesTest, EveryTransitionOfTheGameScenesArrives) {
    struct Case {
        const char* from;
        const char* to;
        bool throughLoading;
    };
    const Case cases[] = {
        {"Title", "Lobby", true},       {"Title", "Fishing", true}, {"Title", "Title", false},
        {"Lobby", "Fishing", true},     {"Lobby", "Aquarium_river", true}, {"Lobby", "Aquarium_sea", true},
        {"Lobby", "Title", false},      {"Fishing", "Lobby", true},        {"Aquarium_river", "Lobby", true},
        {"Aquarium_sea", "Lobby", true}, {"Error", "Lobby", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        world.LoadScene(c.from);
        world.RunFrames(5);
        const int leaving = world.ActiveScene()->handle;
        SceneTransitioner::Instance()->PlaySceneTransition(c.to);
        bool sawLoading = false;
        const int frames = RunUntil([&] {
            sawLoading |= Active() == "Loading";
            return Active() == c.to && world.ActiveScene()->handle != leaving;
        });
        EXPECT_GT(frames, 0);
        EXPECT_EQ(sawLoading, c.throughLoading);
    }
    // The lobby's screens that are not built yet say so each visit.
    EXPECT_EQ(Errors() - Errors("screen yet; back to the menu"), 0);
}

TEST_F(GameScenesTest, TheEndingSceneOpensAsAPlainScene) {
    world.LoadScene("Ending");
    world.Step();
    EXPECT_TRUE(world.FindObjectOfType<ZUNT::VR::Morv::EndingScene>());
    EXPECT_TRUE(ZUNT::VR::CameraManager::Instance()->initialized);
    EXPECT_FALSE(ZUNT::VR::Morv::SceneTransitioner::HasInstance());
    EXPECT_EQ(Errors(), 0);
}

} // namespace
