#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Platform {

/// The controller's state at one moment of a motion.
struct MotionSample {
    Engine::Quaternion orientation = Engine::IdentityRotation();
    /// The accelerometer reading in tracking space, gravity's reaction included
    /// (0, 9.8, 0) at rest. The controller frame's reading is derived from it.
    Engine::Vector3 acceleration{0.0f, 9.8f, 0.0f};
    /// Movement of the hand on top of the arm model, metres.
    Engine::Vector3 positionOffset{0.0f};
    /// False for motions that leave the orientation alone (acceleration profiles).
    bool drivesOrientation = true;
};

/// One keyframe of an acceleration profile: a tracking-space reading at a time.
struct AccelerationKey {
    float time;
    Engine::Vector3 acceleration;
};

/// A movement of the controller over time, played by the VR service one
/// sample per poll. Orientations are in the user's frame: forward is +z, and
/// pitching the controller up turns its forward towards +y. A motion starts
/// from whatever orientation the controller has (given to the sampler) and
/// leaves the controller at rest, reading gravity only, when it ends.
class ControllerMotion {
public:
    using Sampler = std::function<MotionSample(float time, const Engine::Quaternion& startOrientation)>;

    ControllerMotion(std::string name, float duration, Sampler sampler);

    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
    /// The sample at a time, clamped to [0, Duration()].
    MotionSample Sample(float time, const Engine::Quaternion& startOrientation) const;

    /// Resting reaction to gravity.
    static constexpr float GRAVITY = 9.8f;

    /// A forward cast: the rod is raised behind the head (0.5 s), held (0.3 s),
    /// swung forward and down through about 120 degrees in 0.3 s with the
    /// controller reading peakAcceleration beyond gravity (forwards, then
    /// braking), and held pointing slightly down. Seen from a rod along the
    /// controller's forward, the tip moves away from the player within 45
    /// degrees of straight ahead with more than 12.25 m/s2 of acceleration
    /// beyond gravity (a run-up), then sweeps over 60 degrees about the rod's
    /// root within 0.3 s while in front of the eyes (the release). The cast's
    /// strength grows with peakAcceleration (30 short, 50 middle, 60 long).
    static ControllerMotion CastSwing(float peakAcceleration = 30.0f);
    /// A sharp upward strike: 50 degrees up and 0.25 m higher in 0.24 s, the
    /// vertical reading exceeding gravity by peakAcceleration (over 8) for
    /// 0.12 s, longer than one 0.1 s sample; then a slow settle back.
    static ControllerMotion StrikePull(float peakAcceleration = 20.0f);
    /// Lifting a tired fish out: 70 degrees up and 0.45 m higher in 0.4 s, the
    /// vertical reading exceeding gravity by peakAcceleration (over 8) for
    /// 0.2 s and the hand rising faster than 0.1 m per 0.1 s; then a slow settle back.
    static ControllerMotion LiftGesture(float peakAcceleration = 12.0f);
    /// A sharp jerk of the hand along a tracking-space direction, the
    /// orientation left alone: `distance` metres in 0.25 s with the reading
    /// pushed and then braked by peakAcceleration along it, held 0.1 s, then
    /// eased back over 0.45 s, too slowly to read as a second jerk.
    static ControllerMotion Jerk(const Engine::Vector3& direction, float distance = 0.3f, float peakAcceleration = 25.0f);
    /// Readings interpolated linearly between keys (sorted by time); the
    /// orientation is left alone.
    static ControllerMotion AccelerationProfile(std::vector<AccelerationKey> keys);
    /// "cast", "strike" or "lift"; a strength that is not positive keeps the default.
    static std::optional<ControllerMotion> Named(std::string_view name, float strength = 0.0f);

    /// The orientation pitched up by degrees (negative pitches down) from the rest pose.
    static Engine::Quaternion Pitched(float degreesUp);

private:
    std::string name;
    float duration;
    Sampler sampler;
};

} // namespace Platform
