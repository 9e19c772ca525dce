#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Morv {

/// Options of the host program, not of the game.
struct HostOptions {
    int frames = 0;          ///< frames to run (0: use seconds)
    double seconds = 0.0;    ///< simulated seconds to run (0 with frames 0: 600 frames)
    uint32_t seed = 1;
    std::string dataDir = "morv-data";
    std::string inputScript; ///< scripted controller input (JSON timeline)
    bool realtime = false;
    bool help = false;
};

std::optional<HostOptions> ParseHostOptions(int argc, char** argv, std::string& error);
const char* HostUsage();

} // namespace Morv
