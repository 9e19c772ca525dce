#include "app/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace Morv {

namespace {

enum class NumberProblem { None, NotANumber, Negative, TooLarge };

/// The whole text as one number of type T; a leading '-' on an out-of-range or unsigned reading counts as negative.
template <class T>
NumberProblem ReadNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    const bool negativeText = !text.empty() && text.front() == '-';
    if (ec == std::errc::result_out_of_range) return negativeText ? NumberProblem::Negative : NumberProblem::TooLarge;
    if (ec != std::errc() || ptr != end) {
        // Unsigned readings refuse a minus sign outright; say so rather than "not a number".
        if (negativeText && text.size() > 1) {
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
    int read = 0;
    switch (ReadNumber(text, read)) {
    case NumberProblem::NotANumber: error = "--frames needs a whole number of frames, not " + Quoted(text); return false;
    case NumberProblem::TooLarge:
        error = "--frames " + Quoted(text) + " is too large; the most is " + std::to_string(MOST);
        return false;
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

bool ReadSeconds(std::string_view text, double& seconds, std::string& error) {
    switch (ReadNumber(text, seconds)) {
    case NumberProblem::NotANumber: error = "--seconds needs a number of seconds, not " + Quoted(text); return false;
    case NumberProblem::TooLarge: error = "--seconds needs a finite number of seconds, not " + Quoted(text); return false;
    case NumberProblem::Negative:
    case NumberProblem::None: break;
    }
    if (std::isnan(seconds)) {
        error = "--seconds needs a number of seconds, not " + Quoted(text);
        return false;
    }
    if (std::isinf(seconds) && seconds > 0.0) {
        // A run that never ends is what the window's close button is for, not the headless host.
        error = "--seconds needs a finite number of seconds, not " + Quoted(text);
        return false;
    }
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

std::optional<std::string> AbsoluteFolder(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment ? environment(name) : std::nullopt;
    // A relative value is not a folder the user chose for this: the base directory rules say to ignore it.
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> SystemEnvironment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> DefaultDataDir(const EnvironmentLookup& environment) {
    if (auto dataHome = AbsoluteFolder(environment, "XDG_DATA_HOME"))
        return (std::filesystem::path(*dataHome) / "morv").string();
    if (auto home = AbsoluteFolder(environment, "HOME"))
        return (std::filesystem::path(*home) / ".local" / "share" / "morv").string();
    return std::nullopt;
}

const char* HostUsage() {
    return "usage: morv [--frames N | --seconds S] [--seed N] [--data-dir DIR] [--input SCRIPT] [--realtime]\n"
           "  --frames N      run N frames, at least 1 (default 600: 10 s of game time)\n"
           "  --seconds S     run S seconds of game time instead (more than 0, finite)\n"
           "  --seed N        seed of the world's random generator, 0 to 4294967295 (default 1)\n"
           "  --data-dir DIR  folder of the key-value store\n"
           "                  (default $XDG_DATA_HOME/morv, else ~/.local/share/morv)\n"
           "  --input SCRIPT  scripted controller input (JSON timeline)\n"
           "  --realtime      pace the frames to the wall clock instead of running them at once\n"
           "  --help          show this text\n";
}

const char* HostUsageHint() { return "Try 'morv --help' for the options."; }

std::optional<HostOptions> ParseHostOptions(std::span<const std::string_view> arguments, std::string& error,
                                            const EnvironmentLookup& environment) {
    HostOptions options;
    bool framesGiven = false, secondsGiven = false, seedGiven = false, dataDirGiven = false, inputGiven = false;

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // Each option once: a repeat is more likely a slip than a wish for the last one.
        auto once = [&](bool& given) {
            if (given) {
                error = std::string(arg) + " is given twice";
                return false;
            }
            given = true;
            return true;
        };
        std::string_view value;
        auto takeValue = [&] {
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };

        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--frames") {
            if (!once(framesGiven) || !takeValue() || !ReadFrames(value, options.frames, error)) return std::nullopt;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!once(secondsGiven) || !takeValue() || !ReadSeconds(value, seconds, error)) return std::nullopt;
            options.seconds = seconds;
        } else if (arg == "--seed") {
            if (!once(seedGiven) || !takeValue() || !ReadSeed(value, options.seed, error)) return std::nullopt;
        } else if (arg == "--data-dir" || arg == "--input") {
            if (!once(arg == "--data-dir" ? dataDirGiven : inputGiven) || !takeValue()) return std::nullopt;
            if (value.empty()) {
                error = std::string(arg) + " needs a path, not an empty text";
                return std::nullopt;
            }
            (arg == "--data-dir" ? options.dataDir : options.inputScript) = std::string(value);
        } else if (arg.starts_with("-")) {
            error = "unknown option " + Quoted(arg);
            return std::nullopt;
        } else {
            error = "unexpected argument " + Quoted(arg);
            return std::nullopt;
        }
    }

    if (framesGiven && secondsGiven) {
        error = "--frames and --seconds are alternatives; give one of them";
        return std::nullopt;
    }
    if (options.help) return options;
    if (!dataDirGiven) {
        std::optional<std::string> folder = DefaultDataDir(environment);
        if (!folder) {
            error = "no folder for the game's data: HOME and XDG_DATA_HOME are unset; give --data-dir";
            return std::nullopt;
        }
        options.dataDir = *folder;
    }
    return options;
}

std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseHostOptions(arguments, error);
}

} // namespace Morv
