// The lobby as a player meets it, in a headless world played as the host plays it, on a data folder
// whose player has accepted the terms and finished the tutorial (made once by the shipped tutorial
// script):
// - BM_LobbyFrame: the wall time of one lobby frame per world, the turntable at the fishing counter
//   with its globe, and in front the window of an online room with six avatars on its ground.
//   Goal: at most a tenth of the six-player match frame per client world (match_bench's
//   BM_CompetitionFrame/6 per_world, measured in the same run);
// - BM_ColdStart: from a new world to the lobby's first frame, through the boot scene and the title;
// - BM_PlayerDay: the player's day of scripts/input/player-day.json (with the points of earlier days
//   saved up), wall time against the game time it plays.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "game/foundation/MorvConstants.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/rooms/LobbyRoomDetail.h"
#include "game/lobby/rooms/LobbyRoomDetailAvatar.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomTypes.h"
#include "platform/storage/KeyValueStore.h"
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
constexpr int MAX_START_FRAMES = 60 * 120;
constexpr int MEASURED_FRAMES = 30 * 60;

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

/// A fresh copy of the folder after the tutorial, for one run.
fs::path FreshCopy() {
    const fs::path copy = fs::temp_directory_path() / ("morv-bench-lobby-run-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(AfterTutorial(), copy, fs::copy_options::recursive);
    return copy;
}

/// One launch of the game on the folder, started as the host starts it.
struct Launch {
    Morv::HostOptions options;
    std::unique_ptr<Engine::World> world;

    explicit Launch(const fs::path& folder, const std::string& script = {}) {
        options.dataDir = folder.string();
        options.inputScript = script;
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

void BM_LobbyFrame(benchmark::State& state) {
    if (!TutorialDone(AfterTutorial())) {
        state.SkipWithError("the tutorial's script did not finish the tutorial");
        return;
    }
    Launch launch(FreshCopy());
    launch.Start();
    Engine::World& world = *launch.world;
    int frames = 0;
    for (; frames < MAX_START_FRAMES && launch.LobbyState() != LobbyStateMachine::LobbyState::FishingMapSelect; ++frames) world.Step();
    world.RunFrames(120);
    world.MakeCurrent();
    if (launch.LobbyState() != LobbyStateMachine::LobbyState::FishingMapSelect) {
        state.SkipWithError("the lobby did not open on its fishing counter");
        return;
    }
    // An online room's window in front, six members standing on its ground.
    // An online room's window in front, six members standing on its ground. (Until the lobby's scene
    // holds that window the frame is measured without it, and the label says so.)
    int shown = 0;
    LobbyUIManager& ui = *LobbyUIManager::Instance();
    if (ui.roomDetail) {
        ui.ShowRoomDetail({}, {}, {}, nullptr, {});
        std::vector<Platform::RoomMember> members;
        for (int i = 0; i < ROOM_MEMBERS; ++i) {
            Platform::RoomMember member;
            member.actorId = i + 1;
            member.name = "Angler " + std::to_string(i + 1);
            member.properties[std::string(ZUNT::VR::Morv::MorvConstants::PLAYER_CUSTOMPROPERTY_FISHING_INDEX_KEY)] = i;
            member.isLocal = i == 0;
            members.push_back(member);
        }
        ui.roomDetail->JoinRoom();
        ui.DecideRoom(members, false);
        world.RunFrames(120);
        world.MakeCurrent();
        for (const auto& avatar : ui.roomDetail->playerAvatarList)
            if (avatar && avatar->Owner().ActiveInHierarchy()) ++shown;
        if (shown != ROOM_MEMBERS || !ui.IsActiveRoomDetail()) {
            state.SkipWithError("the room's window does not show six avatars");
            return;
        }
    } else {
        state.SetLabel("no room window in the lobby yet");
    }
    long long measured = 0;
    for (auto _ : state) {
        world.Step();
        ++measured;
    }
    state.counters["avatars"] = shown;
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
