// One frame of a six-player competition in play on the in-process room hub:
// six game worlds in one room, every player's parts and all the stage's fish
// on every client, each world stepped once. Reported per client world.
// Goal: 0.17 ms or less per client world (1 % of a 60 fps frame), so that
// headless matches run at least 100 times faster than real time.
//
// Also: a new player's scripted first run as the host plays it, wall time
// against game time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "framework/core/scene/ScreenFader.h"
#include "game/Game.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/match/FishingResourceLoader.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/room/MatchingManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomService.h"

namespace {

using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingResourceLoader;
using ZUNT::VR::Morv::MatchingManager;

constexpr int PLAYERS = 6;
/// A competition on the stream in the morning.
constexpr int COMPETITION_EVENT = 402;
/// Start-up (connect, room, load, dark opening) takes a few hundred frames; this bounds a stuck one.
constexpr int MAX_START_FRAMES = 6000;

/// Six players' games in one room of the hub, as the lobby sends them to a competition.
class SixPlayerCompetition {
public:
    SixPlayerCompetition() {
        hub.Server().console.echo = false;
        for (int i = 0; i < PLAYERS; ++i) {
            Engine::WorldOptions options;
            options.seed = static_cast<std::uint32_t>(i + 1);
            auto& world = *worlds.emplace_back(std::make_unique<Engine::World>(options));
            world.console.echo = false;
            ZUNT::VR::Morv::RegisterGameContent(world);
            Platform::RoomService::Of(world).SetOnlineBackend(hub.Backend());
        }
    }

    /// Forms the room and opens the match on every client; the problem when it does not get to play.
    std::string Start() {
        for (int i = 0; i < PLAYERS; ++i) {
            Engine::World& world = *worlds[i];
            world.MakeCurrent();
            MatchingManager::Instance()->SetPlayerCustomProperty(
                ZUNT::VR::Morv::MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY, Platform::RoomValue(i));
            MatchingManager::Instance()->Connect();
        }
        if (!StepUntil([&] { return All([](Engine::World& w) { return Service(w).InLobby(); }); }))
            return "the clients did not reach the lobby";
        worlds[0]->MakeCurrent();
        MatchingManager::Instance()->CreateRoom("Competition");
        if (!StepUntil([&] { return Service(*worlds[0]).InRoom(); })) return "the master made no room";
        for (int i = 1; i < PLAYERS; ++i) {
            Service(*worlds[i]).JoinRoom("Competition");
            if (!StepUntil([&] { return Service(*worlds[i]).InRoom(); })) return "a client did not join";
        }
        if (!StepUntil([&] { return All([](Engine::World& w) { return Service(w).CurrentRoom()->PlayerCount() == PLAYERS; }); }))
            return "the room never filled";
        for (auto& world : worlds) {
            auto& statics = FishingResourceLoader::Statics::Of(*world);
            statics.eventId = COMPETITION_EVENT;
            statics.maxMember = PLAYERS;
            Service(*world).SetMessageQueueRunning(false);
            // Current while its scene is built, so that its objects register with their own world.
            world->MakeCurrent();
            world->LoadScene("Fishing");
        }
        if (!StepUntil([&] { return All(Playing); })) return "the competition did not start on every client";
        return {};
    }

    void Step() {
        for (auto& world : worlds) world->Step();
    }

    /// Every client's match is past its opening and in play.
    bool InPlay() { return All(Playing); }

    int FishOnEveryClient() {
        int fish = 0;
        for (auto& world : worlds) {
            world->MakeCurrent();
            fish += static_cast<int>(FishingManager::Instance()->GetFishList().size());
        }
        return fish;
    }

private:
    static Platform::RoomService& Service(Engine::World& world) { return Platform::RoomService::Of(world); }

    static bool Playing(Engine::World& world) {
        world.MakeCurrent();
        if (!world.GetSceneByName("Fishing") || !FishingManager::HasInstance()) return false;
        const auto state = FishingManager::Instance()->State();
        const bool playing = state == FishingManager::FishingState::Fishing ||
                             state == FishingManager::FishingState::FishingEndCountDown;
        auto* fader = ZUNT::VR::ScreenFader::HasInstance() ? ZUNT::VR::ScreenFader::Instance() : nullptr;
        return playing && fader && !fader->IsFading() && !ZUNT::VR::Fade::Of(world).IsEnabled;
    }

    bool All(const std::function<bool(Engine::World&)>& test) {
        for (auto& world : worlds)
            if (!test(*world)) return false;
        return true;
    }

    bool StepUntil(const std::function<bool()>& done) {
        for (int f = 0; f < MAX_START_FRAMES && !done(); ++f) Step();
        return done();
    }

    Platform::RoomHub hub;
    std::vector<std::unique_ptr<Engine::World>> worlds;
};

void BM_SixPlayerCompetitionFrame(benchmark::State& state) {
    SixPlayerCompetition match;
    if (const std::string problem = match.Start(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    long long frames = 0;
    for (auto _ : state) {
        match.Step();
        ++frames;
    }
    // A competition whose clock ran out mid-measurement measured something else.
    if (!match.InPlay()) state.SkipWithError("the competition left play during the measurement");
    state.counters["fish"] = match.FishOnEveryClient() / PLAYERS;
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    // Per client world: each iteration steps all six.
    state.counters["per_world"] =
        benchmark::Counter(static_cast<double>(frames * PLAYERS), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SixPlayerCompetitionFrame)->Unit(benchmark::kMillisecond);

/// A new player's whole first run, terms to lobby, and the game time it needs.
constexpr const char* NEW_PLAYER_SCRIPT = "scripts/input/tutorial.json";
constexpr double NEW_PLAYER_SECONDS = 260.0;

void BM_ScriptedNewPlayerRun(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path repository = fs::path(Engine::Resources::Root()).parent_path();
    const fs::path folder = fs::temp_directory_path() / ("morv-bench-run-" + std::to_string(::getpid()));
    Morv::HostOptions options;
    options.dataDir = folder.string();
    options.seconds = NEW_PLAYER_SECONDS;
    options.inputScript = (repository / NEW_PLAYER_SCRIPT).string();
    double gameSeconds = 0.0;
    std::string scene;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        std::string error;
        std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error);
        if (!preparation) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        world->console.echo = false;
        state.ResumeTiming();
        Morv::StartHostWorld(*world, *preparation);
        const Morv::HostRunSummary summary = Morv::RunHostFrames(*world, options);
        gameSeconds = summary.gameSeconds;
        scene = summary.activeScene;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
    state.SetLabel("ends in " + scene);
    state.counters["game_s"] = gameSeconds;
    // Game seconds per wall second.
    state.counters["x_realtime"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptedNewPlayerRun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
