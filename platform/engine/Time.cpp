#include "platform/engine/Time.h"

namespace Engine {

float Clock::NextDelta() {
    if (!wall) return step;
    const auto now = std::chrono::steady_clock::now();
    if (!started) {
        started = true;
        last = now;
        return step;
    }
    float delta = std::chrono::duration<float>(now - last).count();
    last = now;
    // A stalled frame (debugger, suspended process) must not explode the simulation.
    return delta > 0.25f ? 0.25f : delta;
}

} // namespace Engine
