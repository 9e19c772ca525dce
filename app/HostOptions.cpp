/*
 * Turns the command line and a few environment variables into one HostOptions value, or into
 * nothing plus one error text. CLI11 splits the arguments into option texts; the Read helpers and
 * ParseRoomServer then convert those texts, with ReadNumber as the shared number reader whose
 * verdict each caller words for its own option. The environment is reached through a lookup
 * function passed in, with SystemEnvironment as the one that asks the process. Checks run in a
 * fixed order and stop at the first failure: the line's shape, the values, the room server, and
 * last the data folder, which a help request skips.
 */
#include "app/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace Morv {

namespace {

// Kept apart so that each caller can answer differently: ReadFrames folds Negative into its "at
// least 1" message, while ReadSeed has a message of its own for it.
enum class NumberProblem { None, NotANumber, Negative, TooLarge };

/// The whole text as one number of type T; a leading '-' on an out-of-range or unsigned reading counts as negative.
template <class T>
NumberProblem ReadNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars takes no leading spaces and no '+', and leaves `out` untouched when nothing
    // matches or the value is out of range. On text such as "12x" it does store 12, so `out`
    // counts only when None is returned.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    const bool negativeText = !text.empty() && text.front() == '-';
    // For an int, "99999999999" is TooLarge and "-99999999999" is Negative.
    if (ec == std::errc::result_out_of_range) return negativeText ? NumberProblem::Negative : NumberProblem::TooLarge;
    if (ec != std::errc() || ptr != end) {
        // Unsigned readings refuse a minus sign outright; say so rather than "not a number".
        if (negativeText && text.size() > 1) {
            // Reads what follows the minus sign as a double, so "-1" for a seed and "-1.5" for a
            // frame count both come out Negative, while "-abc" stays NotANumber.
            double probe = 0.0;
            auto [p2, e2] = std::from_chars(text.data() + 1, end, probe);
            if (e2 == std::errc() && p2 == end) return NumberProblem::Negative;
        }
        return NumberProblem::NotANumber;
    }
    return NumberProblem::None;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool ReadFrames(std::string_view text, int& frames, std::string& error) {
    constexpr int MOST = std::numeric_limits<int>::max();
    // A local takes the reading, so `frames` keeps its default unless the whole check passes.
    int read = 0;
    switch (ReadNumber(text, read)) {
    case NumberProblem::NotANumber: error = "--frames needs a whole number of frames, not " + Quoted(text); return false;
    case NumberProblem::TooLarge:
        error = "--frames " + Quoted(text) + " is too large; the most is " + std::to_string(MOST);
        return false;
    // A negative number too big for an int leaves `read` unset by the parser; 0 sends it to the
    // same message as "-5", which parses normally and arrives as None.
    case NumberProblem::Negative: read = 0; break;
    case NumberProblem::None: break;
    }
    if (read < 1) {
        error = "--frames needs at least 1 frame, not " + Quoted(text);
        return false;
    }
    frames = read;
    return true;
}

// Writes into `seconds` even when it then refuses the value, and needs it to start at 0: for
// "-1e999" the parser stores nothing, and that 0 is what fails the last check.
bool ReadSeconds(std::string_view text, double& seconds, std::string& error) {
    switch (ReadNumber(text, seconds)) {
    case NumberProblem::NotANumber: error = "--seconds needs a number of seconds, not " + Quoted(text); return false;
    case NumberProblem::TooLarge: error = "--seconds needs a finite number of seconds, not " + Quoted(text); return false;
    case NumberProblem::Negative:
    case NumberProblem::None: break;
    }
    // from_chars accepts "nan" and "inf" for a double, so both get past ReadNumber and have to be
    // caught here.
    if (std::isnan(seconds)) {
        error = "--seconds needs a number of seconds, not " + Quoted(text);
        return false;
    }
    if (std::isinf(seconds) && seconds > 0.0) {
        // A run that never ends is what the window's close button is for, not the headless host.
        error = "--seconds needs a finite number of seconds, not " + Quoted(text);
        return false;
    }
    // Zero, negative values and "-inf" end here.
    if (!(seconds > 0.0)) {
        error = "--seconds needs more than 0 seconds, not " + Quoted(text);
        return false;
    }
    return true;
}

bool ReadSeed(std::string_view text, uint32_t& seed, std::string& error) {
    const std::string range = "seeds run from 0 to " + std::to_string(std::numeric_limits<uint32_t>::max());
    switch (ReadNumber(text, seed)) {
    case NumberProblem::NotANumber: error = "--seed needs a whole number, not " + Quoted(text) + "; " + range; return false;
    case NumberProblem::Negative: error = "--seed cannot be negative (" + Quoted(text) + "); " + range; return false;
    case NumberProblem::TooLarge: error = "--seed " + Quoted(text) + " is too large; " + range; return false;
    case NumberProblem::None: return true;
    }
    return true;
}

// An empty lookup function counts as a variable that is not set.
std::optional<std::string> AbsoluteFolder(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment ? environment(name) : std::nullopt;
    // A relative value is not a folder the user chose for this: the base directory rules say to ignore it.
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
    return value;
}

} // namespace

// The name is copied because getenv needs a terminated string, which a string_view does not
// promise. A variable set to nothing gives an empty string, not nullopt.
std::optional<std::string> SystemEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

// Only names the folder; PrepareHost creates it. An empty or relative XDG_DATA_HOME falls through
// to HOME, so HOME=/home/player gives /home/player/.local/share/morv.
std::optional<std::string> DefaultDataDir(const EnvironmentLookup& environment) {
    if (auto dataHome = AbsoluteFolder(environment, "XDG_DATA_HOME"))
        return (std::filesystem::path(*dataHome) / "morv").string();
    if (auto home = AbsoluteFolder(environment, "HOME"))
        return (std::filesystem::path(*home) / ".local" / "share" / "morv").string();
    return std::nullopt;
}

// The defaults and ranges are written out by hand, so a change to an option's default or limits
// has to be repeated in this text.
const char* HostUsage() {
    return "usage: morv [--frames N | --seconds S] [--seed N] [--data-dir DIR] [--input SCRIPT] [--realtime]\n"
           "            [--room-server ws://HOST:PORT]\n"
           "  --frames N      run N frames, at least 1 (default 600: 10 s of game time)\n"
           "  --seconds S     run S seconds of game time instead (more than 0, finite)\n"
           "  --seed N        seed of the world's random generator, 0 to 4294967295 (default 1)\n"
           "  --data-dir DIR  folder of the key-value store\n"
           "                  (default $XDG_DATA_HOME/morv, else ~/.local/share/morv)\n"
           "  --input SCRIPT  scripted controller input (JSON timeline)\n"
           "  --realtime      pace the frames to the wall clock instead of running them at once\n"
           "  --room-server ws://HOST:PORT\n"
           "                  the room server for online play (default $MORV_ROOM_SERVER; none: offline)\n"
           "  --help          show this text\n"
           "Each option also takes its value as --option=value.\n";
}

const char* HostUsageHint() { return "Try 'morv --help' for the options."; }

std::optional<RoomServerAddress> ParseRoomServer(std::string_view text) {
    constexpr std::string_view SCHEME = "ws://";
    if (!text.starts_with(SCHEME)) return std::nullopt;
    text.remove_prefix(SCHEME.size());
    if (text.ends_with('/')) text.remove_suffix(1);
    // Searches from the end because an IPv6 host has colons of its own.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) return std::nullopt;
    } else if (host.empty() || host.find_first_of(":/@?# []") != std::string_view::npos) {
        return std::nullopt;
    }
    // Wider than the 16-bit port, so 70000 is read in full and refused by the range check, which
    // also makes the narrowing cast below lossless.
    unsigned number = 0;
    auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || ec != std::errc() || ptr != port.data() + port.size() || number < 1 || number > 65535) return std::nullopt;
    return RoomServerAddress{std::string(host), static_cast<std::uint16_t>(number)};
}

std::optional<HostOptions> ParseHostOptions(std::span<const std::string_view> arguments, std::string& error,
                                            const EnvironmentLookup& environment) {
    // The library reads the command line's shape (names, "=value", repeats, extras); the values are read
    // here, so each mistake is told in the host's own words.
    CLI::App app("morv");
    // Removes the library's built-in help, which would end parsing with an exception; the flag
    // added below just sets a bool.
    app.set_help_flag();
    // Unknown arguments are collected for the check after parsing instead of throwing.
    app.allow_extras();
    struct Valued {
        const char* name;
        std::string value;
        CLI::Option* option = nullptr;
    };
    Valued frames{"--frames", {}, nullptr}, seconds{"--seconds", {}, nullptr}, seed{"--seed", {}, nullptr},
        dataDir{"--data-dir", {}, nullptr}, input{"--input", {}, nullptr}, roomServer{"--room-server", {}, nullptr};
    Valued* valued[] = {&frames, &seconds, &seed, &dataDir, &input, &roomServer};
    // The library keeps a reference to each `value`, so these structs must stay in place until
    // parsing is over.
    for (Valued* v : valued) v->option = app.add_option(v->name, v->value);
    bool help = false, realtime = false;
    app.add_flag("-h,--help", help);
    app.add_flag("--realtime", realtime);

    // The library reads the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const std::string what = e.what();
        for (Valued* v : valued) {
            // Relies on the library's messages starting with the option's name and a colon, and on
            // its "At Most" wording for repeats. A message that matches no name is passed on as it
            // is.
            if (!what.starts_with(std::string(v->name) + ":")) continue;
            // Each option once: a repeat is more likely a slip than a wish for the last one.
            error = std::string(v->name) + (what.find("At Most") != std::string::npos ? " is given twice" : " needs a value");
            return std::nullopt;
        }
        error = what;
        return std::nullopt;
    }
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        const std::string& first = extras.front();
        error = (first.starts_with("-") ? "unknown option " : "unexpected argument ") + Quoted(first);
        return std::nullopt;
    }
    // Only a double dash is refused, so "--frames=-5" still reaches ReadFrames and its own
    // message.
    for (Valued* v : valued) {
        // "--data-dir --realtime" is a forgotten value, not a folder named "--realtime".
        if (v->option->count() && v->value.starts_with("--")) {
            error = std::string(v->name) + " needs a value";
            return std::nullopt;
        }
    }

    HostOptions options;
    options.help = help;
    options.realtime = realtime;
    if (frames.option->count() && seconds.option->count()) {
        error = "--frames and --seconds are alternatives; give one of them";
        return std::nullopt;
    }
    if (frames.option->count() && !ReadFrames(frames.value, options.frames, error)) return std::nullopt;
    if (seconds.option->count()) {
        double value = 0.0;
        if (!ReadSeconds(seconds.value, value, error)) return std::nullopt;
        options.seconds = value;
    }
    if (seed.option->count() && !ReadSeed(seed.value, options.seed, error)) return std::nullopt;
    // PrepareHost takes an empty script path to mean no script, so an empty --input would
    // otherwise be dropped silently.
    for (Valued* path : {&dataDir, &input}) {
        if (path->option->count() && path->value.empty()) {
            error = std::string(path->name) + " needs a path, not an empty text";
            return std::nullopt;
        }
    }
    options.inputScript = input.value;
    // The command line wins over MORV_ROOM_SERVER, which is not even looked up when the option or
    // --help is given. An empty variable means offline; a malformed one stops the run.
    if (roomServer.option->count()) {
        options.roomServer = ParseRoomServer(roomServer.value);
        if (!options.roomServer) {
            error = "--room-server needs ws://HOST:PORT (a port from 1 to 65535), not " + Quoted(roomServer.value);
            return std::nullopt;
        }
    } else if (std::optional<std::string> fromEnvironment = environment && !options.help ? environment("MORV_ROOM_SERVER") : std::nullopt;
               fromEnvironment && !fromEnvironment->empty()) {
        options.roomServer = ParseRoomServer(*fromEnvironment);
        if (!options.roomServer) {
            error = "MORV_ROOM_SERVER needs ws://HOST:PORT (a port from 1 to 65535), not " + Quoted(*fromEnvironment);
            return std::nullopt;
        }
    }
    // Help needs no data folder, so it works without HOME, and `dataDir` keeps its initial value.
    // Bad option values have already been refused by now, even alongside --help.
    if (options.help) return options;
    if (dataDir.option->count()) {
        options.dataDir = dataDir.value;
    } else {
        std::optional<std::string> folder = DefaultDataDir(environment);
        if (!folder) {
            error = "no folder for the game's data: HOME and XDG_DATA_HOME are unset; give --data-dir";
            return std::nullopt;
        }
        options.dataDir = *folder;
    }
    return options;
}

// Skips the program name in argv[0]. The views point into argv, while the options returned hold
// their own copies.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseHostOptions(arguments, error);
}

} // namespace Morv
