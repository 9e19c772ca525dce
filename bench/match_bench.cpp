// A competition in play on the in-process room hub: one game world per player
// in one room, every player's parts and all the stage's fish on every client,
// and on every client a scripted angler fishing from the controller alone
// (turning to the fish, casting, striking, fighting, lifting and landing), as
// the six-player scenario plays. Each iteration steps every world once; the
// figures are per client world:
// - per_world: the wall time of one world's frame. Goal: 85 us or less with six
//   players, so that headless matches run far faster than real time;
// - from 1 to 6 players, so the growth per player is seen. Goal: at most 5 us
//   more per world for each extra player (each world simulates what its own
//   client owns; the others' parts follow their owners' state updates);
// - allocs_per_world: heap allocations per world per frame. Goal: 50 or fewer.
//
// Also: a new player's scripted first run as the host plays it, wall time
// against game time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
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
#include "game/foundation/userdata/UserDataManager.h"
#include "bench/AllocationSites.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomService.h"
#include "tests/game/fishing/ScriptedAngler.h"

// Every heap allocation of the process is counted, so a frame's can be read off.
// (GCC takes the malloc and free below for a mismatched pair once they are inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    AllocationSites::Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using FishingMatchTest::ScriptedAngler;
using ZUNT::VR::Morv::FishingManager;
using ZUNT::VR::Morv::FishingResourceLoader;
using ZUNT::VR::Morv::MatchingManager;

/// A competition on the stream in the morning, fished with a stronger rod than the first one.
constexpr int COMPETITION_EVENT = 402;
constexpr int COMPETITION_ROD = 10003;
/// Start-up (connect, room, load, dark opening) takes a few hundred frames; this bounds a stuck one.
constexpr int MAX_START_FRAMES = 6000;
/// Play before the measurement starts, so the anglers are out on the water and the first bites come.
constexpr int WARM_UP_FRAMES = 20 * 60;
/// Frames measured: every run plays the same stretch of the match.
constexpr int MEASURED_FRAMES = 30 * 60;

/// The players' games in one room of the hub, as the lobby sends them to a competition.
class Competition {
public:
    explicit Competition(int players) : players(players) {
        hub.Server().console.echo = false;
        for (int i = 0; i < players; ++i) {
            Engine::WorldOptions options;
            options.seed = static_cast<std::uint32_t>(i + 1);
            auto& world = *worlds.emplace_back(std::make_unique<Engine::World>(options));
            world.console.echo = false;
            ZUNT::VR::Morv::RegisterGameContent(world);
            Platform::RoomService::Of(world).SetOnlineBackend(hub.Backend());
        }
    }

    /// Forms the room, opens the match on every client and starts the anglers; the problem when it does not get to play.
    std::string Start() {
        for (int i = 0; i < players; ++i) {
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
        for (int i = 1; i < players; ++i) {
            Service(*worlds[i]).JoinRoom("Competition");
            if (!StepUntil([&] { return Service(*worlds[i]).InRoom(); })) return "a client did not join";
        }
        const int count = players;
        if (!StepUntil([&] { return All([count](Engine::World& w) { return Service(w).CurrentRoom()->PlayerCount() == count; }); }))
            return "the room never filled";
        for (auto& world : worlds) {
            world->MakeCurrent();
            ZUNT::VR::Morv::UserDataManager::Instance()->Player().SetActiveRodId(COMPETITION_ROD);
            auto& statics = FishingResourceLoader::Statics::Of(*world);
            statics.eventId = COMPETITION_EVENT;
            statics.maxMember = players;
            Service(*world).SetMessageQueueRunning(false);
            // Current while its scene is built, so that its objects register with their own world.
            world->LoadScene("Fishing");
        }
        if (!StepUntil([&] { return All(Playing); })) return "the competition did not start on every client";
        for (auto& world : worlds) {
            world->MakeCurrent();
            // Long enough that the clock never runs out while measured.
            FishingResourceLoader* loader = FishingResourceLoader::Instance();
            auto event = std::make_shared<ZUNT::VR::Morv::MasterEvent>(*loader->masterEvent);
            event->time = 3600;
            loader->masterEvent = event;
            ScriptedAngler::Options options;
            options.catches = 1000;
            options.patience = 10.0f;
            // The middle boats face open water: their players turn to the nearer shoal first.
            const int seat = FishingManager::Instance()->Self()->Index();
            options.turns = seat == 2 ? -1 : seat == 3 ? 1 : 0;
            anglers.push_back(std::make_unique<ScriptedAngler>(*world, options));
        }
        for (int f = 0; f < WARM_UP_FRAMES; ++f) Step();
        return {};
    }

    void Step() {
        for (auto& a : anglers) a->Update();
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
    /// Casts, strikes and catches of every angler so far.
    int Casts() const { return Sum(&ScriptedAngler::Casts); }
    int Strikes() const { return Sum(&ScriptedAngler::Strikes); }
    int Catches() const { return Sum(&ScriptedAngler::Catches); }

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

    int Sum(int (ScriptedAngler::*count)() const) const {
        int n = 0;
        for (const auto& a : anglers) n += ((*a).*count)();
        return n;
    }

    int players;
    Platform::RoomHub hub;
    std::vector<std::unique_ptr<Engine::World>> worlds;
    std::vector<std::unique_ptr<ScriptedAngler>> anglers;
};

void BM_CompetitionFrame(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    Competition match(players);
    if (const std::string problem = match.Start(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const int castsBefore = match.Casts(), strikesBefore = match.Strikes(), catchesBefore = match.Catches();
    const long long allocationsBefore = allocations.load();
    long long frames = 0;
    AllocationSites::Begin();
    for (auto _ : state) {
        match.Step();
        ++frames;
    }
    const long long allocated = allocations.load() - allocationsBefore;
    AllocationSites::End("a world's frame", static_cast<double>(frames * players));
    // A competition whose clock ran out mid-measurement measured something else.
    if (!match.InPlay()) state.SkipWithError("the competition left play during the measurement");
    const double worldFrames = static_cast<double>(frames * players);
    state.counters["fish"] = match.FishOnEveryClient() / players;
    state.counters["casts"] = match.Casts() - castsBefore;
    state.counters["strikes"] = match.Strikes() - strikesBefore;
    state.counters["catches"] = match.Catches() - catchesBefore;
    state.counters["allocs_per_world"] = static_cast<double>(allocated) / worldFrames;
    // Per client world: each iteration steps them all.
    state.counters["per_world"] = benchmark::Counter(worldFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompetitionFrame)->DenseRange(1, 6)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond);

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
