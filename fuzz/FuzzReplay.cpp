// Replays inputs through the fuzz targets without libFuzzer, in the ordinary
// test build: `morv_fuzz_replay <target> <file or folder>...`. Every committed
// input that ever failed runs here as a test, under the test build's sanitizers.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace MorvFuzz {

namespace {
// The table is a function-local static because registration runs from static initializers in other
// source files, whose order is unspecified; it gets built on the first call, whichever file comes
// first.
std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}
} // namespace

// The result only gives MORV_FUZZ_TARGET a static to initialize, which triggers the call before
// main. Registering a name twice keeps the later target.
bool Register(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

} // namespace MorvFuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const auto& targets = MorvFuzz::Targets();
    // A missing argument and an unknown name both end up as end(), so one check covers both.
    const auto target = argc > 1 ? targets.find(argv[1]) : targets.end();
    if (target == targets.end()) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\ntargets:", argv[0]);
        for (const auto& [name, run] : targets) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path given = argv[i];
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.') inputs.push_back(entry.path());
        } else if (fs::is_regular_file(given)) {
            inputs.push_back(given);
        }
    }
    // directory_iterator gives no particular order; sorting makes runs repeatable.
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Named before it runs, so that after an abort the last line printed identifies the input.
        std::fprintf(stderr, "%s: %s\n", target->first.c_str(), input.string().c_str());
        target->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // Reached only when no target aborted the process; the targets' return values are not looked
    // at.
    std::printf("%s: %zu inputs replayed, none failed\n", target->first.c_str(), inputs.size());
    return 0;
}
