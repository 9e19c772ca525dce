#include "app/Host.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/HostSignals.h"
#include "game/Game.h"
#include "game/fishing/match/FishingManager.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerBattleState.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"
#include "game/fishing/player/FishingPlayerWaitHitState.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/guidance/controller/ControllerGuideManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/foundation/userdata/UserData.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/Console.h"
#include "platform/rooms/NetworkRoomBackend.h"
#include "platform/rooms/RoomService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

namespace Morv {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool PrepareDataDir(const std::string& folder, std::string& error) {
    const std::string prefix = "cannot use the data folder " + Quoted(folder) + ": ";
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = prefix + "it is not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = prefix + ec.message();
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = prefix + std::strerror(errno);
        return false;
    }
    return true;
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
    const std::string prefix = "cannot read the input script " + Quoted(path) + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = prefix + "no such file";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = prefix + "it is a folder";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = prefix + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A parser's problem line in the host's words: "line 3: unknown action ..." without the
/// parser's own prefix and without its "; the event is skipped" (the host refuses the script).
std::string ScriptProblem(std::string problem, const std::string& path) {
    const std::string prefix = "Input script " + path + ":";
    if (problem.starts_with(prefix)) problem = "line " + problem.substr(prefix.size());
    for (const char* tail : {"; the event is skipped", "; the script is ignored"})
        if (problem.ends_with(tail)) problem.resize(problem.size() - std::strlen(tail));
    return problem;
}

/// Parses on a console of its own, so each problem reaches the user once, in the host's words.
std::shared_ptr<const Platform::InputScript> ReadScript(const std::string& path, std::string& error) {
    std::optional<std::string> text = ReadScriptFile(path, error);
    if (!text) return nullptr;
    Engine::Console quiet;
    quiet.echo = false;
    std::vector<std::string> problems;
    quiet.AddHook([&problems](Engine::LogSeverity severity, std::string_view line) {
        if (severity == Engine::LogSeverity::Error) problems.emplace_back(line);
    });
    std::shared_ptr<const Platform::InputScript> script = Platform::InputScript::Parse(*text, path, quiet);
    if (!script || !problems.empty()) {
        error = "the input script " + Quoted(path) + " is malformed: " +
                (problems.empty() ? std::string("it holds no script") : ScriptProblem(problems.front(), path));
        if (problems.size() > 1) error += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        return nullptr;
    }
    return script;
}

/// Sleeps until the next frame is due at the game's frame rate; a run that
/// fell more than a frame behind starts counting afresh rather than rushing.
void PaceFrame(std::chrono::steady_clock::time_point& due, const Engine::World& world) {
    using namespace std::chrono;
    const int rate = std::max(1, world.time.targetFrameRate);
    const auto interval = duration_cast<steady_clock::duration>(duration<double>(1.0 / rate));
    due += interval;
    const auto now = steady_clock::now();
    if (now > due + interval) due = now;
    else std::this_thread::sleep_until(due);
}

/// Every scene the world has loaded, in order. Its handler goes in before the game's own, which may load
/// the next scene from the notification and so end its round. (A scene that hands over while it is still
/// being built, as the boot scene does off Android, never finishes loading and is not in the trail.)
struct SceneTrail {
    std::vector<std::string> scenes;
    bool following = false;
};

void FollowScenes(Engine::World& world) {
    SceneTrail& trail = world.Value<SceneTrail>();
    if (trail.following) return;
    trail.following = true;
    world.AddSceneLoadedHandler([&trail](Engine::Scene& scene, Engine::LoadSceneMode) { trail.scenes.push_back(scene.name); });
}

/// The network backend of a run with a room server; it lives as long as the world's values, after the
/// room service that uses it.
struct HostRoomServer {
    std::unique_ptr<Platform::NetworkRoomBackend> backend;
};

void ConnectRoomServer(Engine::World& world, const RoomServerAddress& address) {
    Platform::NetworkRoomSettings settings;
    settings.host = address.host;
    settings.port = address.port;
    HostRoomServer& server = world.Value<HostRoomServer>();
    server.backend = std::make_unique<Platform::NetworkRoomBackend>(settings);
    Platform::RoomService::Of(world).SetOnlineBackend(server.backend->Backend());
}

ZUNT::VR::Morv::FishingPlayer* OwnPlayer() {
    ZUNT::VR::Morv::FishingManager* match = ZUNT::VR::Morv::FishingManager::Find();
    return match ? match->Self() : nullptr;
}

/// The own player's fight, while there is one.
const ZUNT::VR::Morv::FishingPlayerBattleState* OwnFight() {
    using State = ZUNT::VR::Morv::FishingPlayerStateMachine::State;
    ZUNT::VR::Morv::FishingPlayer* self = OwnPlayer();
    if (!self || self->StateMachine().CurrentStateValue() != State::Battle) return nullptr;
    return self->StateMachine().battleState;
}

/// What a player sees and input scripts wait for: the own player's state, a fish on the bait (the float
/// pulled under), the fish's shadow against the fight's ring and the controller hint on show.
void RegisterScriptFacts(Engine::World& world) {
    using ZUNT::VR::Morv::FishingPlayerStateMachine;
    Platform::InputScriptFacts& facts = Platform::InputScriptFacts::Of(world);
    facts.Register("playerState", []() -> std::optional<std::string> {
        ZUNT::VR::Morv::FishingPlayer* self = OwnPlayer();
        const auto state = self ? self->StateMachine().CurrentStateValue() : std::nullopt;
        if (!state) return std::nullopt;
        return std::string(FishingPlayerStateMachine::ToString(*state));
    });
    // The fight as the player sees it on the water: the ring the fish's shadow is in and the side it swims to.
    facts.Register("fishRing", []() -> std::optional<std::string> {
        const ZUNT::VR::Morv::FishingPlayerBattleState* fight = OwnFight();
        return fight ? fight->FishRing() : std::string();
    });
    facts.Register("fishSide", []() -> std::optional<std::string> {
        const ZUNT::VR::Morv::FishingPlayerBattleState* fight = OwnFight();
        return fight ? fight->FishSide() : std::string();
    });
    facts.Register("bite", []() -> std::optional<std::string> {
        ZUNT::VR::Morv::FishingPlayer* self = OwnPlayer();
        const auto state = self ? self->StateMachine().CurrentStateValue() : std::nullopt;
        if (!state) return std::nullopt;
        const auto* waiting = dynamic_cast<const ZUNT::VR::Morv::FishingPlayerWaitHitState*>(self->StateMachine().GetState(*state));
        return std::string(waiting && waiting->TargetFish() ? "yes" : "no");
    });
    // The lobby's screen ("FishingMapSelect") and the window in front ("ModeSelect"), for scripts that work the lobby.
    facts.Register("lobbyState", []() -> std::optional<std::string> {
        using ZUNT::VR::Morv::LobbyManager;
        const ZUNT::VR::Morv::LobbyStateMachine* machine = LobbyManager::HasInstance() ? LobbyManager::Instance()->StateMachine() : nullptr;
        const auto state = machine ? machine->CurrentStateValue() : std::nullopt;
        if (!state) return std::nullopt;
        return std::string(ZUNT::VR::Morv::LobbyStateMachine::ToString(*state));
    });
    facts.Register("activeWindow", []() -> std::optional<std::string> {
        const ZUNT::VR::UIManager* ui = ZUNT::VR::UIManager::Existing();
        const ZUNT::VR::UIGroup* group = ui ? ui->ActiveGroup() : nullptr;
        return group ? group->Owner().Name() : std::string();
    });
    facts.Register("controllerGuide", []() -> std::optional<std::string> {
        using ZUNT::VR::Morv::ControllerGuideManager;
        if (!ControllerGuideManager::HasInstance()) return std::string();
        const ControllerGuideManager* guide = ControllerGuideManager::Instance();
        return guide->IsActive() ? guide->currentEventName : std::string();
    });
}

/// "the input script's step at line 12: the wait ..." from "Input script <path>:12: the wait ...".
std::string ScriptStep(const std::string& failure, const std::string& path) {
    const std::string prefix = "Input script " + path + ":";
    if (!failure.starts_with(prefix)) return failure;
    const std::string rest = failure.substr(prefix.size());
    const size_t colon = rest.find(": ");
    if (colon == std::string::npos) return failure;
    return "the input script's step at line " + rest.substr(0, colon) + ": " + rest.substr(colon + 2);
}

} // namespace

std::optional<HostPreparation> PrepareHost(const HostOptions& options, std::string& error) {
    if (!PrepareDataDir(options.dataDir, error)) return std::nullopt;
    HostPreparation preparation;
    if (!options.inputScript.empty()) {
        preparation.inputScript = ReadScript(options.inputScript, error);
        if (!preparation.inputScript) return std::nullopt;
    }
    preparation.roomServer = options.roomServer;
    return preparation;
}

Engine::WorldOptions HostWorldOptions(const HostOptions& options) {
    Engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.dataDir = options.dataDir;
    worldOptions.clock = options.realtime ? Engine::Clock::Wall() : Engine::Clock::Simulated();
    return worldOptions;
}

void StartHostWorld(Engine::World& world, const HostPreparation& preparation) {
    FollowScenes(world);
    ZUNT::VR::Morv::RegisterGameContent(world);
    if (preparation.roomServer) ConnectRoomServer(world, *preparation.roomServer);
    RegisterScriptFacts(world);
    if (preparation.inputScript) Platform::VrService::Of(world).PlayScript(preparation.inputScript);
    world.LoadScene(ZUNT::VR::Morv::FirstSceneName());
}

HostPlayerProgress ReadPlayerProgress(Engine::World& world) {
    using ZUNT::VR::Morv::UserData;
    using ZUNT::VR::Morv::UserDataManager;
    HostPlayerProgress progress;
    const Platform::KeyValueStore& store = world.Store();
    if (!store.HasKey(UserDataManager::USER_DATA_KEY)) return progress;
    UserData::ReadResult read;
    const UserData data = UserData::CreateFromJson(store.GetString(UserDataManager::USER_DATA_KEY), &read);
    if (read.outcome == UserData::ReadResult::Outcome::Empty || read.outcome == UserData::ReadResult::Outcome::Unparseable)
        return progress;
    progress.saved = true;
    for (const auto& fish : data.Player().FishList()) progress.fishCaught += fish.Count();
    progress.fishingPoints = data.Player().FishingPoint();
    progress.level = data.Player().Level();
    for (const auto& rod : data.Player().RodList()) progress.rods.push_back(rod.Id());
    progress.activeRod = data.Player().ActiveRodId();
    for (const auto& bait : data.Player().BaitList()) progress.baits[bait.Id()] += bait.Count();
    progress.activeBait = data.Player().ActiveBaitId();
    return progress;
}

std::string FormatHostSummary(const HostRunSummary& summary) {
    char line[256];
    std::snprintf(line, sizeof line, "morv: %lld frames, %.2f s game time, %.3f s wall time, active scene %s\n",
                  summary.frames, summary.gameSeconds, summary.wallSeconds, summary.activeScene.c_str());
    std::string text = line;
    text += "morv: scenes ";
    if (summary.scenes.empty()) text += "(none loaded)";
    for (size_t i = 0; i < summary.scenes.size(); ++i) text += (i ? " > " : "") + summary.scenes[i];
    text += "\n";
    const HostPlayerProgress& now = summary.after;
    if (!now.saved) {
        text += "morv: no player saved yet\n";
    } else {
        const int thisRun = now.fishCaught - summary.before.fishCaught;
        std::snprintf(line, sizeof line, "morv: %d fish caught this run (%d in all), %d fishing points, level %d\n",
                      thisRun, now.fishCaught, now.fishingPoints, now.level);
        text += line;
        // The shop's purchases: rods got this run, and the rod in hand when it changed.
        // (A first run's starting rod was not bought.)
        std::string bought;
        for (const int rod : summary.before.saved ? now.rods : std::vector<int>{})
            if (std::find(summary.before.rods.begin(), summary.before.rods.end(), rod) == summary.before.rods.end())
                bought += (bought.empty() ? "" : ", ") + std::to_string(rod);
        if (!bought.empty()) text += "morv: bought rod " + bought + " this run\n";
        if (summary.before.saved && now.activeRod != summary.before.activeRod)
            text += "morv: rod " + std::to_string(now.activeRod) + " in hand\n";
        // Baits bought: more of one held than before (a fight only uses them up).
        std::string baits;
        for (const auto& [bait, count] : summary.before.saved ? now.baits : std::map<int, int>{}) {
            const auto before = summary.before.baits.find(bait);
            const int more = count - (before == summary.before.baits.end() ? 0 : before->second);
            if (more > 0) baits += (baits.empty() ? "" : ", ") + std::to_string(bait) + " (" + std::to_string(more) + ")";
        }
        if (!baits.empty()) text += "morv: bought bait " + baits + " this run\n";
        if (summary.before.saved && now.activeBait != summary.before.activeBait)
            text += "morv: bait " + std::to_string(now.activeBait) + " on the line\n";
    }
    char number[64];
    switch (summary.end) {
    case HostRunEnd::Length:
        if (summary.secondsAsked) {
            std::snprintf(number, sizeof number, "%g", *summary.secondsAsked);
            text += "morv: ended after its " + std::string(number) + " s of game time\n";
        } else {
            text += "morv: ended after its " + std::to_string(summary.framesAsked) + " frames\n";
        }
        break;
    case HostRunEnd::Quit: text += "morv: ended because the game quit (code " + std::to_string(summary.quitCode) + ")\n"; break;
    case HostRunEnd::Signal: text += "morv: ended by " + std::string(HostSignals::Describe(summary.signal)) + "; the game was saved\n"; break;
    case HostRunEnd::ScriptFailed: text += "morv: ended because of " + summary.scriptFailure + "\n"; break;
    }
    text += "morv: saved data in " + (summary.savedDataPath.empty() ? std::string("memory only") : summary.savedDataPath) + "\n";
    return text;
}

HostRunSummary RunHostFrames(Engine::World& world, const HostOptions& options) {
    using namespace std::chrono;
    HostRunSummary summary;
    summary.before = ReadPlayerProgress(world);
    FollowScenes(world);
    const std::vector<std::string>& trail = world.Value<SceneTrail>().scenes;
    const size_t earlier = trail.size();
    const auto start = steady_clock::now();
    auto due = start;
    Platform::VrService& vr = Platform::VrService::Of(world);
    // Game time, not frames, for --seconds: on the wall clock a frame's length varies.
    auto more = [&](long long done) {
        if (world.application.quitRequested || HostSignals::Received() || !vr.ScriptFailure().empty()) return false;
        if (options.seconds) return world.time.unscaledTime < *options.seconds - 1e-9;
        return done < options.frames;
    };
    for (long long done = 0; more(done); ++done) {
        world.Step();
        if (options.realtime && !HostSignals::Received()) PaceFrame(due, world);
    }
    if (const int signal = HostSignals::Received()) {
        summary.end = HostRunEnd::Signal;
        summary.signal = signal;
    } else if (!vr.ScriptFailure().empty()) {
        summary.end = HostRunEnd::ScriptFailed;
        summary.scriptFailure = ScriptStep(vr.ScriptFailure(), options.inputScript);
    } else if (world.application.quitRequested) {
        summary.end = HostRunEnd::Quit;
        summary.quitCode = world.application.quitCode;
    }
    summary.framesAsked = options.frames;
    summary.secondsAsked = options.seconds;
    // What the game has put in the store is on disk before the summary says where.
    world.Store().Flush();
    summary.scenes.assign(trail.begin() + static_cast<std::ptrdiff_t>(earlier), trail.end());

    summary.frames = static_cast<long long>(world.time.frameCount);
    summary.gameSeconds = world.time.unscaledTime;
    summary.wallSeconds = duration<double>(steady_clock::now() - start).count();
    const Engine::Scene* active = world.ActiveScene();
    summary.activeScene = active ? active->name : "(none)";
    summary.after = ReadPlayerProgress(world);
    summary.savedDataPath = world.Store().Path();
    return summary;
}

int RunHost(const HostOptions& options, std::FILE* out, std::FILE* err) {
    const HostSignals signals;
    HostSignals::Clear();
    std::string error;
    std::optional<HostPreparation> preparation = PrepareHost(options, error);
    if (!preparation) {
        std::fprintf(err, "morv: %s\n", error.c_str());
        return 1;
    }
    Engine::World world(HostWorldOptions(options));
    if (world.Store().IsInMemory()) {
        // The store has said why on the console; a run that cannot keep its data does not start.
        std::fprintf(err, "morv: the data folder %s cannot hold the game's store\n", Quoted(options.dataDir).c_str());
        return 1;
    }
    StartHostWorld(world, *preparation);
    const HostRunSummary summary = RunHostFrames(world, options);
    std::fputs(FormatHostSummary(summary).c_str(), out);
    std::fflush(out);
    switch (summary.end) {
    case HostRunEnd::Signal: return 128 + summary.signal;
    case HostRunEnd::ScriptFailed: return 3;
    case HostRunEnd::Length:
    case HostRunEnd::Quit: break;
    }
    return world.application.quitCode;
}

} // namespace Morv
