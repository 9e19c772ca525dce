// The host executable: runs the game headless on the simulated clock (or
// paced to the wall clock with --realtime) and prints a one-line summary.
#include <cstdio>
#include <string>

#include "app/Host.h"
#include "app/HostOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = Morv::ParseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "morv: %s\n%s\n", error.c_str(), Morv::HostUsageHint());
        return 2;
    }
    if (options->help) {
        std::fputs(Morv::HostUsage(), stdout);
        return 0;
    }
    return Morv::RunHost(*options);
}
