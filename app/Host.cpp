#include "app/Host.h"

#include <chrono>
#include <cstdio>

#include "game/Game.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

namespace Morv {

int RunHost(const HostOptions& options) {
    Engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.dataDir = options.dataDir;
    worldOptions.clock = options.realtime ? Engine::Clock::Wall() : Engine::Clock::Simulated();
    Engine::World world(worldOptions);
    ZUNT::VR::Morv::RegisterGameContent(world);
    if (!options.inputScript.empty() && !Platform::VrService::Of(world).PlayScriptFile(options.inputScript)) {
        std::fprintf(stderr, "morv: the input script %s could not be read\n", options.inputScript.c_str());
        return 2;
    }
    world.LoadScene(ZUNT::VR::Morv::FirstSceneName());

    const auto start = std::chrono::steady_clock::now();
    if (options.frames > 0)
        world.RunFrames(options.frames);
    else
        world.RunSeconds(options.seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const Engine::Scene* active = world.ActiveScene();
    std::printf("morv: %lld frames, %.2f simulated s, %.3f wall s, active scene %s\n",
                static_cast<long long>(world.time.frameCount), world.time.unscaledTime, wall,
                active ? active->name.c_str() : "(none)");
    return world.application.quitCode;
}

} // namespace Morv
