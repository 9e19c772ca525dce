#include "app/HostOptions.h"

#include <charconv>
#include <string_view>

namespace Morv {

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
} // namespace

const char* HostUsage() {
    return "usage: morv [--frames N | --seconds S] [--seed N] [--data-dir DIR] [--input SCRIPT] [--realtime]\n"
           "  --frames N      run N frames (default 600)\n"
           "  --seconds S     run S simulated seconds\n"
           "  --seed N        seed of the world's random generator (default 1)\n"
           "  --data-dir DIR  folder of the key-value store (default ./morv-data)\n"
           "  --input SCRIPT  scripted controller input (JSON timeline)\n"
           "  --realtime      step on the wall clock instead of the simulated one\n";
}

std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, options.frames) || options.frames < 0) {
                error = "--frames needs a non-negative whole number";
                return std::nullopt;
            }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, options.seconds) || !(options.seconds >= 0.0)) {
                error = "--seconds needs a non-negative number";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, options.seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(v)) return std::nullopt;
            options.dataDir = std::string(v);
        } else if (arg == "--input") {
            if (!value(v)) return std::nullopt;
            options.inputScript = std::string(v);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (options.frames == 0 && options.seconds == 0.0) options.frames = 600;
    return options;
}

} // namespace Morv
