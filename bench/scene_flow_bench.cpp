// Cold start: a new world, the game's content, the boot scene with the
// expansion file already on the device, up to the first frame of the title.
// Goal: 100 ms or less in process. The whole process to the same frame
// (`morv --frames 2` on a data folder that already holds a store, timed from
// outside) has a goal of 15 ms or less; this figure leaves out the start of the
// process (loading the shared libraries) and the store's open.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/foundation/title/TitleScene.h"
#include "platform/engine/World.h"
#include "platform/services/ExpansionFileDownloader.h"

namespace {

void BM_ColdStartToTitleFirstFrame(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morv-bench-obb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string mainFile;
    int frames = 0;
    for (auto _ : state) {
        auto world = std::make_unique<Engine::World>();
        world->console.echo = false;
        ZUNT::VR::Morv::RegisterGameContent(*world);
        world->application.isAndroid = true;
        auto& downloader = Platform::ExpansionFileDownloader::Of(*world);
        downloader.settings.folder = folder.string();
        if (mainFile.empty()) {
            mainFile = (folder / downloader.MainFileName()).string();
            std::ofstream(mainFile) << "obb";
        }
        world->LoadScene(ZUNT::VR::Morv::FirstSceneName());
        frames = 0;
        // The title's root has run its first frame in the step that activated it.
        while (!world->FindObjectOfType<ZUNT::VR::Morv::TitleScene>() && frames < 100) {
            world->Step();
            ++frames;
        }
        benchmark::DoNotOptimize(world->ActiveScene());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToTitleFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
