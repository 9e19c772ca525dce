#pragma once

#include <functional>
#include <string>

#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// The scene flow never gives up on a wait (a preload, a scene load, a
/// download), but a wait that never ends must not stay silent: once it has
/// lasted REPORT_AFTER_SECS of unscaled time it is reported, once, and goes on.
class StallWatch {
public:
    static constexpr float REPORT_AFTER_SECS = 30.0f;

    /// Adds one frame's unscaled time; true only in the frame the wait passes the limit.
    bool Advance(float unscaledDeltaTime);
    float SecsWaited() const { return secsWaited; }
    bool Reported() const { return reported; }

private:
    float secsWaited = 0.0f;
    bool reported = false;
};

/// Waits until the condition holds, testing it at once and then every frame.
/// If it still does not hold after REPORT_AFTER_SECS, logs the message as an
/// error of the caller's class, once, and keeps waiting.
Engine::Routine WaitUntilWatched(std::function<bool()> condition, std::string caller, std::string message);

} // namespace ZUNT::VR::Morv
