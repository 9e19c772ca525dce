#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Morv {

/// Options of the host program, not of the game.
struct HostOptions {
    static constexpr int DEFAULT_FRAMES = 600;

    /// Frames to run; ignored when seconds is set.
    int frames = DEFAULT_FRAMES;
    /// Seconds of game time to run instead of a number of frames.
    std::optional<double> seconds;
    uint32_t seed = 1;
    /// Folder of the key-value store: the option, else the user's data folder.
    std::string dataDir;
    /// Scripted controller input (JSON timeline); empty for none.
    std::string inputScript;
    /// Step on the wall clock, one frame per display refresh, instead of as fast as possible.
    bool realtime = false;
    bool help = false;
};

/// A variable of the process environment, or nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// The real process environment.
std::optional<std::string> SystemEnvironment(std::string_view name);

/// Where a run keeps its data when no --data-dir is given: "morv" in the
/// user's data folder ($XDG_DATA_HOME, else ~/.local/share), never the
/// working directory. Nothing when neither variable names an absolute folder.
std::optional<std::string> DefaultDataDir(const EnvironmentLookup& environment);

/// Reads the arguments after the program name. On a mistake gives nothing and
/// one line in `error` that names the option and what it needs.
std::optional<HostOptions> ParseHostOptions(std::span<const std::string_view> arguments, std::string& error,
                                            const EnvironmentLookup& environment = SystemEnvironment);
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);

/// The full option list, for --help.
const char* HostUsage();
/// The line printed under an error instead of the full usage.
const char* HostUsageHint();

} // namespace Morv
