/*
 * Polls a condition frame by frame and logs one error if the wait grows long, without ending it.
 */
#include "game/foundation/scene/StallWatch.h"

#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

bool StallWatch::Advance(float unscaledDeltaTime) {
    secsWaited += unscaledDeltaTime;
    if (reported || secsWaited < REPORT_AFTER_SECS) return false;
    reported = true;
    return true;
}

Engine::Routine WaitUntilWatched(std::function<bool()> condition, std::string caller, std::string message) {
    StallWatch watch;
    while (!condition()) {
        co_await Engine::NextFrame();
        Engine::World* world = Engine::World::Current();
        // The condition is tested again after the frame, so a wait that has just ended is not
        // reported as stalled.
        if (watch.Advance(world ? world->time.unscaledDeltaTime : 0.0f) && !condition())
            Debug::LogError(Debug::From{caller}, "{0}", message);
    }
}

} // namespace ZUNT::VR::Morv
