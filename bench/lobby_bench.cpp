// The lobby as a player meets it, in a headless world played as the host plays it, on a data folder
// whose player has accepted the terms and finished the tutorial (made once by the shipped tutorial
// script):
// - BM_LobbyFrame: the wall time of one lobby frame per world, the turntable at the fishing counter
//   with its globe, and in front the window of an online room with six avatars on its ground: six
//   games waiting together in one private room of the in-process hub, each avatar built from the
//   "Avatar Settings" its member published.
//   Goal: at most a tenth of the six-player match frame per client world (match_bench's
//   BM_CompetitionFrame/6 per_world, measured in the same run);
// - BM_ColdStart: from a new world to the lobby's first frame, through the boot scene and the title;
// - BM_PlayerDay: the player's day of scripts/input/player-day.json (with the points of earlier days
//   saved up), wall time against the game time it plays.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyFishingAreaSelectState.h"
#include "game/lobby/menu/LobbyFishingMapSelect.h"
#include "game/lobby/menu/LobbyFishingModeSelect.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyMapRegion.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"
#include "platform/rooms/RoomService.h"
#include "platform/rooms/RoomTypes.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/BaseEventData.h"
#include "platform/vr/VrService.h"

namespace {

namespace fs = std::filesystem;
using ZUNT::VR::Morv::LobbyManager;
using ZUNT::VR::Morv::LobbyStateMachine;
using ZUNT::VR::Morv::LobbyUIManager;

constexpr double TUTORIAL_SECONDS = 330.0;
constexpr double DAY_SECONDS = 300.0;
constexpr int EARLIER_SAVINGS = 3000;
constexpr int ROOM_MEMBERS = 6;
constexpr const char* ROOM_ID = "135790";
constexpr int MAX_START_FRAMES = 60 * 120;
/// Frames of all six games.
constexpr int MEASURED_FRAMES = 60 * 60;

std::string ShippedScript(const char* name) {
    return (fs::path(Engine::Resources::Root()).parent_path() / "scripts" / "input" / name).string();
}

/// A data folder after the tutorial, with the earlier days' savings; made once for the program.
const fs::path& AfterTutorial() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("morv-bench-lobby-" + std::to_string(::getpid()));
        fs::remove_all(path);
        Morv::HostOptions options;
        options.dataDir = path.string();
        options.inputScript = ShippedScript("tutorial.json");
        options.seconds = TUTORIAL_SECONDS;
        std::string error;
        if (std::optional<Morv::HostPreparation> preparation = Morv::PrepareHost(options, error)) {
            Engine::World world(Morv::HostWorldOptions(options));
            world.console.echo = false;
            Morv::StartHostWorld(world, *preparation);
            Morv::RunHostFrames(world, options);
        }
        Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(options.dataDir));
        using ZUNT::VR::Morv::UserDataManager;
        ZUNT::VR::Morv::UserData data = ZUNT::VR::Morv::UserData::CreateFromJson(store.GetString(UserDataManager::USER_DATA_KEY));
        data.Player().SetFishingPoint(data.Player().FishingPoint() + EARLIER_SAVINGS);
        store.SetString(UserDataManager::USER_DATA_KEY, data.ToJson());
        store.Flush();
        return path;
    }();
    return folder;
}

bool TutorialDone(const fs::path& folder) {
    Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(folder.string()));
    const auto data = ZUNT::VR::Morv::UserData::CreateFromJson(store.GetString(ZUNT::VR::Morv::UserDataManager::USER_DATA_KEY));
    return data.Player().TutorialStep() == ZUNT::VR::Morv::MorvConstants::TUTORIAL_FINISH;
}

/// A fresh copy of the folder after the tutorial, for one run (one per game when several run side by side).
fs::path FreshCopy(int game = 0) {
    const fs::path copy = fs::temp_directory_path() / ("morv-bench-lobby-run-" + std::to_string(::getpid()) + "-" + std::to_string(game));
    fs::remove_all(copy);
    fs::copy(AfterTutorial(), copy, fs::copy_options::recursive);
    return copy;
}

/// The copy's player shares a private room id with the others and has read the counter's and globe's hints.
fs::path WithRoomId(const fs::path& folder) {
    Platform::KeyValueStore store(Platform::KeyValueStore::PathInDataDir(folder.string()));
    using ZUNT::VR::Morv::UserDataManager;
    ZUNT::VR::Morv::UserData data = ZUNT::VR::Morv::UserData::CreateFromJson(store.GetString(UserDataManager::USER_DATA_KEY));
    data.Player().SetRoomId(ROOM_ID);
    for (int group : {1, 2}) data.Player().ShownAnnotationGroup(group);
    store.SetString(UserDataManager::USER_DATA_KEY, data.ToJson());
    store.Flush();
    return folder;
}

/// One launch of the game on the folder, started as the host starts it.
struct Launch {
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;

    explicit Launch(const fs::path& folder, const std::string& script = {}, unsigned seed = 0) {
        options.dataDir = folder.string();
        options.inputScript = script;
        if (seed) options.seed = seed;
        std::string error;
        preparation = Morv::PrepareHost(options, error);
        world = std::make_unique<Engine::World>(Morv::HostWorldOptions(options));
        world->console.echo = false;
    }
    bool Start() {
        if (!preparation) return false;
        Morv::StartHostWorld(*world, *preparation);
        return true;
    }
    std::optional<LobbyStateMachine::LobbyState> LobbyState() {
        world->MakeCurrent();
        const LobbyStateMachine* machine = LobbyManager::HasInstance() ? LobbyManager::Instance()->StateMachine() : nullptr;
        return machine ? machine->CurrentStateValue() : std::nullopt;
    }
    std::optional<Morv::HostPreparation> preparation;
};

/// Steps every world in turn until done() holds; false after `most` rounds. (Kept out of line so that a
/// profile tells the set-up's frames from the measured ones.)
[[gnu::noinline]] bool StepAll(std::vector<std::unique_ptr<Launch>>& games, const std::function<bool()>& done, int most) {
    for (int round = 0; round < most; ++round) {
        if (done()) return true;
        for (auto& game : games) game->world->Step();
    }
    return done();
}

/// The window of that name is in front of the world's lobby and has finished coming in.
bool Front(Engine::World& world, std::string_view windowName) {
    world.MakeCurrent();
    const ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Existing();
    return ui && ui->ActiveGroup() && ui->ActiveGroup()->Owner().Name() == windowName && !ui->IsTransitioning();
}

/// The world's room window, with that many members standing there as avatars.
int AvatarsStanding(Engine::World& world) {
    world.MakeCurrent();
    if (!LobbyUIManager::HasInstance() || !LobbyUIManager::Instance()->roomDetail) return 0;
    int standing = 0;
    for (const auto& slot : LobbyUIManager::Instance()->roomDetail->playerAvatarList)
        if (slot && !slot->IsEmpty() && slot->IsGenerated() && slot->Owner().ActiveInHierarchy()) ++standing;
    return standing;
}

/// From the fishing counter into the private room of the player's id: the globe, the stream, a room. Empty
/// when it got there, otherwise the step it did not get past.
std::string EnterIdRoom(std::vector<std::unique_ptr<Launch>>& games, Launch& game) {
    Engine::World& world = *game.world;
    using ZUNT::VR::Morv::LobbyMatchingStateMachine;
    world.MakeCurrent();
    LobbyUIManager::Instance()->fishingMapSelecct->OnSelectMap();
    if (!StepAll(games, [&] { return Front(world, "LocationSelect"); }, 600)) return "the globe did not open";
    StepAll(games, [] { return false; }, 30);
    world.MakeCurrent();
    auto* counter = dynamic_cast<ZUNT::VR::Morv::LobbyControlCounter*>(LobbyManager::Instance()->RotaryCounter()->counters[0].Get());
    if (!counter || !counter->lobbyMap || counter->lobbyMap->regionList.empty()) return "the globe shows no region";
    Engine::UI::BaseEventData press(nullptr);
    counter->lobbyMap->regionList[0]->regionButton->OnSubmit(press);
    if (!StepAll(games, [&] { return Front(world, "ModeSelect"); }, 600)) return "the stream's modes did not open";
    world.MakeCurrent();
    LobbyUIManager::Instance()->modeSelect->SelectMulti();
    const bool waiting = StepAll(games, [&] {
        world.MakeCurrent();
        const auto& matching = LobbyManager::Instance()->StateMachine()->fishingAreaSelectState->MatchingStateMachine();
        return matching.CurrentStateValue() == LobbyMatchingStateMachine::MatchingState::MasterJudgementMatching &&
               LobbyUIManager::Instance()->roomDetail->IsShownSelfAvatar();
    }, 60 * 30);
    return waiting ? std::string() : "the player did not wait in the room";
}

void BM_LobbyFrame(benchmark::State& state) {
    if (!TutorialDone(AfterTutorial())) {
        state.SkipWithError("the tutorial's script did not finish the tutorial");
        return;
    }
    // Six games on the in-process room hub whose players share a private room id: they wait in its room,
    // which stays open until its master starts, each world's room window showing all six members as the
    // avatars their "Avatar Settings" describe.
    Platform::RoomHub hub;
    hub.Server().console.echo = false;
    std::vector<std::unique_ptr<Launch>> games;
    for (int i = 0; i < ROOM_MEMBERS; ++i) {
        games.push_back(std::make_unique<Launch>(WithRoomId(FreshCopy(i)), std::string(), static_cast<unsigned>(i + 1)));
        Platform::RoomService::Of(*games.back()->world).SetOnlineBackend(hub.Backend());
        games.back()->Start();
    }
    auto allAtCounter = [&] {
        for (auto& game : games)
            if (game->LobbyState() != LobbyStateMachine::LobbyState::FishingMapSelect || !Front(*game->world, "FishingMapSelect"))
                return false;
        return true;
    };
    if (!StepAll(games, allAtCounter, MAX_START_FRAMES)) {
        state.SkipWithError("the lobbies did not open on their fishing counters");
        return;
    }
    // The globe's hologram grows in.
    StepAll(games, [] { return false; }, 120);
    for (auto& game : games)
        if (const std::string failed = EnterIdRoom(games, *game); !failed.empty()) {
            state.SkipWithError(failed.c_str());
            return;
        }
    const bool allStanding = StepAll(games, [&] {
        for (auto& game : games)
            if (AvatarsStanding(*game->world) != ROOM_MEMBERS) return false;
        return true;
    }, 60 * 60);
    // The avatars have risen onto their stands.
    StepAll(games, [] { return false; }, 120);
    if (!allStanding) {
        state.SkipWithError("the room's windows do not show six avatars");
        return;
    }
    long long measured = 0;
    for (auto _ : state) {
        for (auto& game : games) game->world->Step();
        measured += ROOM_MEMBERS;
    }
    int standing = 0;
    for (auto& game : games) standing += AvatarsStanding(*game->world);
    state.counters["avatars"] = static_cast<double>(standing) / ROOM_MEMBERS;
    state.counters["per_world"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LobbyFrame)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

void BM_ColdStart(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshCopy();
        state.ResumeTiming();
        Launch launch(folder);
        launch.Start();
        for (frames = 0; frames < MAX_START_FRAMES && !launch.LobbyState(); ++frames) launch.world->Step();
        // The lobby's first frame.
        launch.world->Step();
        state.PauseTiming();
        if (!launch.LobbyState()) state.SkipWithError("the lobby never opened");
        launch.world.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames + 1;
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond);

void BM_PlayerDay(benchmark::State& state) {
    double gameSeconds = 0.0;
    std::string failure;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshCopy();
        Launch launch(folder, ShippedScript("player-day.json"));
        state.ResumeTiming();
        launch.Start();
        Engine::World& world = *launch.world;
        Platform::VrService& vr = Platform::VrService::Of(world);
        const int most = static_cast<int>(DAY_SECONDS * 60.0);
        for (int frame = 0; frame < most && vr.IsScriptRunning(); ++frame) world.Step();
        state.PauseTiming();
        gameSeconds = world.time.unscaledTime;
        failure = vr.IsScriptRunning() ? "the day's script did not end in time" : vr.ScriptFailure();
        launch.world.reset();
        state.ResumeTiming();
        if (!failure.empty()) break;
    }
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    state.counters["game_s"] = gameSeconds;
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerDay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
