/*
 * Builds controller movements as functions of time. A factory fixes the phase lengths and returns
 * a ControllerMotion whose sampler holds its settings; Sample clamps the time and calls it. The
 * samplers made here keep no state between calls, so they can be read at any frame rate.
 * Acceleration is shaped separately and is not derived from the offset or the orientation, so
 * changing a distance does not change the reading.
 */
#include "platform/vr/ControllerMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace Platform {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
namespace M = Engine::Math;

const Vector3 REST_READING{0.0f, ControllerMotion::GRAVITY, 0.0f};

float Smooth(float u) {
    u = M::Clamp01(u);
    return u * u * (3.0f - 2.0f * u);
}

/// Where u lies in [a, b], clamped.
float Phase(float u, float a, float b) {
    // Needs b greater than a, as it divides by the width of the interval.
    return M::Clamp01((u - a) / (b - a));
}

/// +1 while speeding up, -1 while braking, with short ramps at the ends and
/// through the turn, so the reading stays strong for most of the movement.
float PushThenBrake(float u) {
    // Both ends give 0, so the reading joins plain gravity without a jump. The turn runs from +1
    // at 0.45 through 0 at 0.5 to -1 at 0.55, and the braking half mirrors the push.
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    if (u < 0.1f) return u / 0.1f;
    if (u < 0.45f) return 1.0f;
    if (u < 0.55f) return 1.0f - 2.0f * (u - 0.45f) / 0.1f;
    if (u < 0.9f) return -1.0f;
    return -(1.0f - u) / 0.1f;
}

/// A raise-and-settle gesture: up by `pitch` degrees and `rise` metres over
/// `raise` seconds with a vertical push of `peak`, held, then eased back to
/// where it began over `settle` seconds.
ControllerMotion RaiseGesture(std::string name, float pitch, float rise, float raise, float hold,
                              float settle, float peak) {
    const float total = raise + hold + settle;
    // Captured by value, because the sampler is called long after these parameters are gone.
    return ControllerMotion(std::move(name), total, [=](float t, const Quaternion& start) {
        MotionSample s;
        float amount;
        if (t < raise) {
            amount = Smooth(t / raise);
            s.acceleration = REST_READING + Vector3(0.0f, peak * PushThenBrake(t / raise), 0.0f);
        } else if (t < raise + hold) {
            amount = 1.0f;
        } else {
            // Slow enough that the settling never reads as a second jolt.
            amount = 1.0f - Smooth((t - raise - hold) / settle);
        }
        // Multiplying on the right pitches about the controller's own x axis, so the gesture keeps
        // the heading it started with. The minus sign is what turns forward (+z) up towards +y.
        s.orientation = start * M::AngleAxis(-pitch * amount, Vector3(1.0f, 0.0f, 0.0f));
        s.positionOffset = Vector3(0.0f, rise * amount, 0.0f);
        return s;
    });
}

} // namespace

// A negative or NaN length becomes 0, which keeps the range that Sample clamps to in order.
ControllerMotion::ControllerMotion(std::string n, float d, Sampler s)
    : name(std::move(n)), duration(std::max(0.0f, d)), sampler(std::move(s)) {}

MotionSample ControllerMotion::Sample(float time, const Quaternion& startOrientation) const {
    if (!sampler) return {};
    return sampler(M::Clamp(time, 0.0f, duration), startOrientation);
}

Quaternion ControllerMotion::Pitched(float degreesUp) {
    return M::AngleAxis(-degreesUp, Vector3(1.0f, 0.0f, 0.0f));
}

ControllerMotion ControllerMotion::CastSwing(float peak) {
    constexpr float WIND_UP = 0.5f, HOLD = 0.3f, SWING = 0.3f, FOLLOW = 0.2f;
    constexpr float RAISED = 110.0f, FINISHED = -10.0f; // degrees above level
    return ControllerMotion("cast", WIND_UP + HOLD + SWING + FOLLOW, [=](float t, const Quaternion& start) {
        MotionSample s;
        if (t < WIND_UP) {
            // Raised slowly: the tip moves up and back, which is no run-up.
            s.orientation = M::Slerp(start, Pitched(RAISED), Smooth(t / WIND_UP));
        } else if (t < WIND_UP + HOLD) {
            // From here on the pose is absolute and no longer depends on start, so the swing goes
            // towards +z whichever way the controller first pointed.
            s.orientation = Pitched(RAISED);
        } else if (t < WIND_UP + HOLD + SWING) {
            const float u = Phase(t, WIND_UP + HOLD, WIND_UP + HOLD + SWING);
            const float angle = RAISED + (FINISHED - RAISED) * Smooth(u);
            s.orientation = Pitched(angle);
            // Along the path of the tip: forward over the top, then down.
            const float radians = angle * M::Deg2Rad;
            // The tip lies at (0, sin a, cos a); this is its direction of travel as the angle a
            // falls. At 90 degrees it is (0, 0, 1), straight ahead, and at 0 it is (0, -1, 0),
            // straight down.
            const Vector3 along(0.0f, -std::cos(radians), std::sin(radians));
            s.acceleration = REST_READING + along * (peak * PushThenBrake(u));
        } else {
            s.orientation = Pitched(FINISHED);
        }
        return s;
    });
}

ControllerMotion ControllerMotion::StrikePull(float peak) {
    return RaiseGesture("strike", 50.0f, 0.25f, 0.24f, 0.26f, 0.5f, peak);
}

ControllerMotion ControllerMotion::LiftGesture(float peak) {
    return RaiseGesture("lift", 70.0f, 0.45f, 0.4f, 0.4f, 0.6f, peak);
}

ControllerMotion ControllerMotion::Jerk(const Vector3& direction, float distance, float peak) {
    constexpr float MOVE = 0.25f, HOLD = 0.1f, SETTLE = 0.45f;
    // A zero direction has no unit vector, so it gives a motion that stays put and reads gravity
    // alone.
    const Vector3 along = M::SqrMagnitude(direction) > 0.0f ? M::Normalize(direction) : Vector3(0.0f);
    return ControllerMotion("jerk", MOVE + HOLD + SETTLE, [=](float t, const Quaternion&) {
        MotionSample s;
        s.drivesOrientation = false;
        float amount;
        if (t < MOVE) {
            amount = Smooth(t / MOVE);
            s.acceleration = REST_READING + along * (peak * PushThenBrake(t / MOVE));
        } else if (t < MOVE + HOLD) {
            amount = 1.0f;
        } else {
            amount = 1.0f - Smooth((t - MOVE - HOLD) / SETTLE);
        }
        s.positionOffset = along * (distance * amount);
        return s;
    });
}

ControllerMotion ControllerMotion::AccelerationProfile(std::vector<AccelerationKey> keys) {
    // Stable, so two keys at one time keep their given order and form a step: the reading reaches
    // the first key's value at that time and continues from the second's just after it.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // Read before the keys are moved into the sampler below, which leaves this vector unusable.
    const float end = keys.empty() ? 0.0f : std::max(0.0f, keys.back().time);
    return ControllerMotion("acceleration", end, [keys = std::move(keys)](float t, const Quaternion&) {
        MotionSample s;
        s.drivesOrientation = false;
        if (keys.empty()) return s;
        if (t <= keys.front().time) {
            s.acceleration = keys.front().acceleration;
            return s;
        }
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            s.acceleration = M::Lerp(keys[i - 1].acceleration, keys[i].acceleration, f);
            return s;
        }
        s.acceleration = keys.back().acceleration;
        return s;
    });
}

std::optional<ControllerMotion> ControllerMotion::Named(std::string_view name, float strength) {
    // An infinite or NaN strength also falls back to the default peak.
    const bool custom = strength > 0.0f && std::isfinite(strength);
    if (name == "cast") return custom ? CastSwing(strength) : CastSwing();
    if (name == "strike") return custom ? StrikePull(strength) : StrikePull();
    if (name == "lift") return custom ? LiftGesture(strength) : LiftGesture();
    return std::nullopt;
}

} // namespace Platform
