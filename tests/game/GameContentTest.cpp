#include <gtest/gtest.h>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/input/InputManager.h"
#include "game/Game.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

namespace {

// A world set up as the host sets it up can place the camera rig and play sound.
TEST(GameContentTest, ANewWorldGetsTheCameraRigTheInputHubAndARunningSoundEngine) {
    Engine::World world;
    Engine::ConsoleCapture capture(world.console);
    ZUNT::VR::Morv::RegisterGameContent(world);
    EXPECT_TRUE(Platform::SoundEngine::Of(world).IsInitialized());
    ZUNT::VR::CameraManager::Instance()->Initialize();
    EXPECT_TRUE(ZUNT::VR::CameraManager::Instance()->initialized);
    ZUNT::VR::InputManager::Instance()->Initialize();
    EXPECT_TRUE(ZUNT::VR::InputManager::Instance()->initialized);
    EXPECT_TRUE(world.resources.HasTemplate("Prefabs/Avatar/Avatar"));
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

} // namespace
