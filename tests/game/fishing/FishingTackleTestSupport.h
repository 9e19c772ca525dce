#pragma once

// A player's tackle as a match builds it: one offline single-player match of
// the game's content, at a chosen frame rate, with the local player's rod,
// hook rig and line found once the scene has faded in.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "game/Game.h"
#include "game/fishing/tackle/FishingHookRig.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/fishing/tackle/FishingRod.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace FishingTackleTest {

using ZUNT::VR::Morv::FishingHookRig;
using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingPlayer;
using ZUNT::VR::Morv::FishingPlayerPart;
using ZUNT::VR::Morv::FishingRod;

/// A free single-player event on the stream: water from x -12 to 12 and z -13 to 57, seat 0 at (-7.5, 0, 0) facing +z.
inline constexpr int SINGLE_EVENT = 101;

inline Engine::WorldOptions Options(float fps, std::uint32_t seed) {
    Engine::WorldOptions options;
    options.seed = seed;
    options.clock = Engine::Clock::Simulated(1.0f / fps);
    return options;
}

/// One player's game in an offline match.
struct Game {
    explicit Game(float fps = 60.0f, std::uint32_t seed = 1) : world(Options(fps, seed)) {
        ZUNT::VR::Morv::RegisterGameContent(world);
        world.MakeCurrent();
    }

    /// Opens the event's match and runs it until it has faded in with the player's tackle there.
    bool Open(int eventId = SINGLE_EVENT) {
        auto& statics = ZUNT::VR::Morv::FishingResourceLoader::Statics::Of(world);
        statics.eventId = eventId;
        statics.maxMember = 1;
        world.LoadScene("Fishing");
        // Ready once the rod hand holds the rod, which then rides on the right controller.
        return RunUntil([&] { return FadedIn() && Rod() && Rig() && Self()->IsReady(); }, 3000);
    }

    bool FadedIn() {
        world.MakeCurrent();
        if (!world.GetSceneByName("Fishing")) return false;
        if (!ZUNT::VR::ScreenFader::HasInstance() && !world.FindObjectOfType<ZUNT::VR::ScreenFader>(true)) return false;
        return !ZUNT::VR::ScreenFader::Instance()->IsFading() && !ZUNT::VR::Fade::Of(world).IsEnabled;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    FishingPlayer* Self() {
        world.MakeCurrent();
        FishingManager* manager = FishingManager::Find();
        return manager ? manager->Self() : nullptr;
    }
    FishingRod* Rod() {
        FishingPlayer* p = Self();
        return p ? dynamic_cast<FishingRod*>(p->GetPart(FishingPlayerPart::Kind::Rod)) : nullptr;
    }
    FishingHookRig* Rig() {
        FishingPlayer* p = Self();
        return p ? dynamic_cast<FishingHookRig*>(p->GetPart(FishingPlayerPart::Kind::HookRig)) : nullptr;
    }
    Platform::VrService& Vr() { return Platform::VrService::Of(world); }
    ZUNT::VR::MotionController* RightController() {
        world.MakeCurrent();
        auto* controllers = ZUNT::VR::InputManager::Instance()->MotionControl();
        return controllers ? controllers->right.Get() : nullptr;
    }

    int Errors() const { return capture.Count(Engine::LogSeverity::Error); }
    std::string ErrorText() const {
        std::string text;
        for (const auto& line : capture.Lines())
            if (line.severity == Engine::LogSeverity::Error) text += line.text + "\n";
        return text;
    }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
};

} // namespace FishingTackleTest
