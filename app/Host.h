#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "platform/engine/World.h"

namespace Platform {
class InputScript;
}

namespace Morv {

/// What a run needs from outside before its world exists, checked up front so
/// that a bad folder or script stops the run with one clear line.
struct HostPreparation {
    /// Null when the run has no input script.
    std::shared_ptr<const Platform::InputScript> inputScript;
    /// The room server online play goes through; none: offline.
    std::optional<RoomServerAddress> roomServer;
};

/// Makes the data folder (it must end up a writable folder) and reads the
/// input script (it must exist and be a valid script, every event readable).
/// Nothing, with one line in `error`, when either cannot be used.
std::optional<HostPreparation> PrepareHost(const HostOptions& options, std::string& error);

/// The world's seed, data folder and clock for these options.
Engine::WorldOptions HostWorldOptions(const HostOptions& options);

/// Registers the game's content into the new world, gives its room service the
/// room server (when there is one), registers the facts input scripts wait for
/// ("playerState", "bite", "fishRing", "fishSide", "controllerGuide"), starts the input script and asks
/// for the game's first scene, which loads in the first frame.
void StartHostWorld(Engine::World& world, const HostPreparation& preparation);

/// The player's progress as the saved document holds it.
struct HostPlayerProgress {
    /// False while no document has been saved (a new player who never got past the title).
    bool saved = false;
    /// Every fish of the caught-species records, counted with their repeats.
    int fishCaught = 0;
    int fishingPoints = 0;
    int level = 0;
    /// The rods owned, in the order they were got, and the one in hand.
    std::vector<int> rods;
    int activeRod = 0;
    /// How many of each bait are held, by bait id, and the bait on the line.
    std::map<int, int> baits;
    int activeBait = 0;
};

/// Reads the saved document of the world's store (the game's own copy, saved or not yet flushed).
HostPlayerProgress ReadPlayerProgress(Engine::World& world);

/// Why a run ended.
enum class HostRunEnd {
    Length,       ///< it ran the frames or seconds asked for
    Quit,         ///< the game quit
    Signal,       ///< Ctrl-C or SIGTERM
    ScriptFailed, ///< a wait of the input script timed out
};

/// What a finished run reports.
struct HostRunSummary {
    HostRunEnd end = HostRunEnd::Length;
    /// Frames or seconds asked for (for a run of its length); the signal; the game's quit code; the
    /// script's failure (for the script).
    int framesAsked = 0;
    std::optional<double> secondsAsked;
    int signal = 0;
    int quitCode = 0;
    std::string scriptFailure;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    std::string activeScene;
    /// Every scene loaded during the run, in order (a fishing stage is added to the fishing scene).
    std::vector<std::string> scenes;
    HostPlayerProgress before;
    HostPlayerProgress after;
    /// The store's file; empty for a store kept in memory.
    std::string savedDataPath;
};

/// What a player would want to know of the run, a few lines each starting "morv: ".
std::string FormatHostSummary(const HostRunSummary& summary);

/// Runs the frames the options ask for: as fast as possible on the simulated
/// clock, or one per display refresh on the wall clock with --realtime.
/// Stops early, at the end of a frame, when the game quits, a signal came
/// (see HostSignals) or the input script failed; then saves the store.
HostRunSummary RunHostFrames(Engine::World& world, const HostOptions& options);

/// The whole run: prepares, makes the world, runs it and prints the summary
/// line to `out`; problems go to `err` as one line and a hint. Gives the exit
/// code: the game's quit code, 1 when the data folder or script cannot be used,
/// 3 when a wait of the script timed out, 128 + the signal after Ctrl-C or SIGTERM.
int RunHost(const HostOptions& options, std::FILE* out = stdout, std::FILE* err = stderr);

} // namespace Morv
