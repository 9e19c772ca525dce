#pragma once

#include "app/HostOptions.h"

namespace Morv {

/// Creates a world, registers the game's content, runs the frames and prints the summary.
int RunHost(const HostOptions& options);

} // namespace Morv
