#pragma once

// A world with the fishing guide built from its template, the voice bank
// loaded and the console captured; frames are stepped on the simulated clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "game/guidance/navigator/FishingNavigatorManager.h"
#include "game/guidance/navigator/NavigatorTemplates.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/sound/SoundEngine.h"

namespace NavigatorTest {

using namespace ZUNT::VR::Morv;

class GuideTest : public ::testing::Test {
protected:
    explicit GuideTest(uint32_t seed = 7) : world(Options(seed)) {
        world.MakeCurrent();
        Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
        sound.Initialize();
        Platform::BankId bank = 0;
        sound.LoadBank("Voice", bank);
        NavigatorTemplates::Register(world);
    }

    static Engine::WorldOptions Options(uint32_t seed) {
        Engine::WorldOptions options;
        options.seed = seed;
        return options;
    }

    /// The fishing guide's tree; its manager is the scene's instance.
    FishingNavigatorManager* BuildGuide() {
        world.Instantiate(NavigatorTemplates::FISHING_NAVIGATOR_PATH);
        return FishingNavigatorManager::Instance();
    }

    /// Steps until the condition holds or the seconds run out; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 30.0) {
        const double end = world.time.unscaledTime + seconds;
        while (!condition()) {
            if (world.time.unscaledTime >= end) return false;
            world.Step();
        }
        return true;
    }

    int Warnings(std::string_view fragment = {}) const { return console.Count(Engine::LogSeverity::Warning, fragment); }
    int Errors(std::string_view fragment = {}) const { return console.Count(Engine::LogSeverity::Error, fragment); }

    Engine::World world;
    Engine::ConsoleCapture console{world.console};
};

/// Counts the calls of completion callbacks, by name.
struct CallLog {
    std::vector<std::string> calls;
    std::function<void()> Callback(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

} // namespace NavigatorTest
