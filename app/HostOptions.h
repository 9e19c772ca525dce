#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Morv {

/// Where the room server listens, from "ws://HOST:PORT".
struct RoomServerAddress {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const RoomServerAddress&) const = default;
};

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
    /// The room server for online play (the option, else MORV_ROOM_SERVER); none: offline.
    std::optional<RoomServerAddress> roomServer;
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

/// Reads "ws://HOST:PORT" (a trailing "/" allowed; HOST a name, an IPv4 address or a bracketed IPv6 one;
/// PORT 1 to 65535); nothing for anything else.
std::optional<RoomServerAddress> ParseRoomServer(std::string_view text);

/// Reads the arguments after the program name, "--option value" or "--option=value". On a mistake gives nothing and
/// one line in `error` that names the option and what it needs.
std::optional<HostOptions> ParseHostOptions(std::span<const std::string_view> arguments, std::string& error,
                                            const EnvironmentLookup& environment = SystemEnvironment);
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);

/// The full option list, for --help.
const char* HostUsage();
/// The line printed under an error instead of the full usage.
const char* HostUsageHint();

} // namespace Morv
