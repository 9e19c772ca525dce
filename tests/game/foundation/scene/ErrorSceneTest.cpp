/*
 * Checks that the error scene asks for the lobby after 20 seconds, and that its request is refused
 * while another transition runs. Both tests drive the scene by frames or seconds and then wait for
 * the lobby to become active.
 */
#include <gtest/gtest.h>

#include "framework/core/scene/ScreenFader.h"
#include "game/foundation/scene/ErrorScene.h"
#include "tests/game/foundation/scene/SceneFlowTestSupport.h"

using namespace SceneFlowTest;
using ZUNT::VR::Morv::ErrorScene;

namespace {

using ErrorSceneTest = SceneFlowFixture;

TEST_F(ErrorSceneTest, ReturnsToTheLobbyTwentySecondsAfterItsFirstFrame) {
    world.LoadScene("Error");
    world.Step();
    const long long firstFrame = Frame();
    const int requested = RunUntil([] { return SceneTransitioner::Instance()->transitionRequested; }, 2000);
    // 20 s of game time at 60 frames a second.
    EXPECT_GE(requested, 1199);
    // 20 × 60 is 1200 frames, with one frame allowed either way.
    EXPECT_LE(requested, 1201);
    EXPECT_EQ(Frame(), firstFrame + requested);
    EXPECT_GT(RunUntilActive("Lobby", 600), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ErrorSceneTest, ItsOwnRequestIsRefusedWhenAnotherTransitionIsUnderWay) {
    world.LoadScene("Error");
    world.RunSeconds(10.0);
    // A slow fade still running at 20 s.
    SceneTransitioner::Instance()->PlaySceneTransition("Lobby", true, 30.0f);
    // Brings the time to 20.5 s, past the scene's own request, while the 30 s fade begun at 10 s
    // still runs.
    world.RunSeconds(10.5);
    EXPECT_EQ(Errors("[SceneTransitioner] Scene transition has already been requested! Ignoring scene transition request for Lobby"), 1);
    EXPECT_EQ(Active(), "Error");
    EXPECT_GT(RunUntilActive("Lobby", 3000), 0);
    EXPECT_EQ(Errors(), 1);
}

} // namespace
