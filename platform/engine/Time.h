#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

/// Frame timing of one world. Written by the world at the start of each frame.
struct Time {
    float deltaTime = 0.0f;          ///< scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    float timeScale = 1.0f;
    double time = 0.0;               ///< scaled seconds since start
    double unscaledTime = 0.0;       ///< unscaled seconds since start
    float fixedDeltaTime = 0.02f;    ///< physics step
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

/// Where a frame's unscaled delta comes from: a fixed simulated step (tests,
/// headless runs) or the wall clock.
class Clock {
public:
    static Clock Simulated(float step = 1.0f / 60.0f) { return Clock(false, step); }
    static Clock Wall() { return Clock(true, 1.0f / 60.0f); }

    /// The unscaled delta of the next frame.
    float NextDelta();
    bool IsWall() const { return wall; }
    float Step() const { return step; }

private:
    Clock(bool w, float s) : wall(w), step(s) {}
    bool wall;
    float step;
    bool started = false;
    std::chrono::steady_clock::time_point last{};
};

} // namespace Engine
