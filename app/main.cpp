// The host executable: runs the game headless on the simulated clock (or the
// wall clock with --realtime) and prints a one-line summary.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/HostOptions.h"
#include "app/Host.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Morv::ParseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "morv: %s\n%s", error.c_str(), Morv::HostUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(Morv::HostUsage(), stdout);
        return 0;
    }
    return Morv::RunHost(*options);
}
