/*
 * Plays the built-in controller motions through VrService in a stepped world and checks that
 * gesture detectors recognise them. CastCheck and StrikeCheck are fed the controller state once
 * after each world step and keep history between calls, so each run needs a detector of its own
 * and must not skip frames once it has started feeding it. Both use Rod to turn a controller state
 * into the root and tip of a rod, which lets the same motion be tried with several lengths and
 * tilts. The remaining tests read the controller directly, to see that a gesture moves the hand,
 * settles again and can be started from a script.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/vr/InputScript.h"
#include "platform/vr/VrService.h"

using namespace Engine;
using namespace Platform;

namespace {

namespace M = Engine::Math;

// The fishing rod reads these motions; the checks below follow its rules with
// the rod's root at the hand, the head at eye height above the rig looking
// straight ahead. How the rod model sits in the hand is template data, so the
// motions must work for a range of rods.
const Vector3 EYES{0.0f, 1.3f, 0.0f};
// A resting controller reports 9.8 upwards, as the settling test checks, so adding this vector
// leaves zero at rest and only the hand's own acceleration in a motion.
const Vector3 GRAVITY{0.0f, -9.8f, 0.0f};

// Places a rod in the hand. The tilt is applied in the controller's own frame before the
// controller's rotation, so the rod turns with the hand: with tilt 0, length 1.5 and an unrotated
// controller the tip lies 1.5 m straight ahead of the root.
struct Rod {
    float length = 1.5f;
    float tilt = 0.0f; ///< degrees up from the controller's forward
    Vector3 Root(const ControllerState& c) const { return EYES + c.pointerPosition; }
    Vector3 Tip(const ControllerState& c) const {
        return Root(c) + c.pointerRotation * (ControllerMotion::Pitched(tilt) * Vector3(0.0f, 0.0f, length));
    }
};
// Pairs of length and tilt, from 1 m to 2.2 m and from 30 degrees down to 30 degrees up. A motion
// has to be recognised with each of them.
const Rod RODS[] = {{1.0f, -30.0f}, {1.0f, 30.0f},  {1.5f, 0.0f},
                    {1.5f, 15.0f},  {2.2f, -15.0f}, {2.2f, 30.0f}};

/// The rod's cast detection: 0.5 s of grace, a run-up, one frame, then up to
/// 0.5 s for the release before a new run-up is needed.
class CastCheck {
public:
    explicit CastCheck(Rod r = {}) : rod(r) {}
    // Call once per frame after the world has stepped. It returns the throwing force on the frame
    // of release and nothing on other frames; after that the check stays in Done, so one object
    // reports at most one cast.
    std::optional<Vector3> Frame(const ControllerState& c, double time, float dt) {
        const Vector3 f(0.0f, 0.0f, 1.0f);
        const Vector3 a = c.GlobalAcceleration() + GRAVITY;
        switch (stage) {
        case Stage::Grace:
            // The small tolerance keeps a time added up from frame steps from missing half a
            // second by a rounding error and waiting one frame more. No tip history is gathered
            // during the grace.
            if (time - armed < 0.5 - 1e-6) return std::nullopt;
            stage = Stage::RunUp;
            [[fallthrough]];
        case Stage::RunUp: {
            History(c, time, dt);
            // The direction comes from the smoothed tip velocity and not from the acceleration, so
            // it trails the real movement a little.
            const Vector3 d = M::Normalize(tipForce);
            // A dot product of 0.7 means within about 45 degrees of straight ahead.
            if (M::Dot(d, f) <= 0.7f) return std::nullopt;
            // Drops movements that are mainly vertical. For example (0, 0.71, 0.704) passes the
            // forward test above but is refused here, because its y part is larger than its z
            // part.
            if (std::fabs(d.y) >= std::fabs(d.x) && std::fabs(d.y) >= std::fabs(d.z)) return std::nullopt;
            // Compares squares: 150 stands for an acceleration of about 12.2 with gravity taken
            // out.
            if (M::SqrMagnitude(a) < 150.0f) return std::nullopt;
            // The turning speed at the run-up is kept as the yardstick for the release, which may
            // come once the speed has dropped below half of it.
            baseAngularVelocity = tipAngularVelocity;
            castMax = d * M::Magnitude(a);
            runUps.push_back(time);
            stage = Stage::OneFrame;
            return std::nullopt;
        }
        // The frame that finds the run-up returns before reaching this stage, so a release can
        // come on the next frame at the earliest. Falling through keeps that next frame in the tip
        // history.
        case Stage::OneFrame:
            stage = Stage::Release;
            elapsed = 0.0f;
            [[fallthrough]];
        case Stage::Release: {
            History(c, time, dt);
            const Vector3 d = M::Normalize(tipForce);
            const float alpha = M::Angle(Vector3(d.x, 0, d.z), Vector3(f.x, 0, f.z));
            // Turns the direction half of its sideways angle towards straight ahead: a level throw
            // 40 degrees off to the side becomes one of 20. The next line takes y from the
            // unturned direction, so the height of the throw is not corrected.
            const Vector3 r = M::RotateTowards(d, f, alpha / 180.0f * M::PI * 0.5f, 1.0f);
            const Vector3 s(r.x, d.y, r.z);
            const Vector3 t = M::Normalize(rod.Tip(c) - EYES);
            // The corrected direction must still point forward, the tip must be within 60 degrees
            // of straight ahead as seen from the eyes, and the movement must not be mainly
            // vertical. Until this holds, neither a release nor a new maximum is accepted.
            bool go = M::Dot(s, f) >= 0.2f && M::Dot(t, f) >= 0.5f &&
                      !(std::fabs(d.y) > std::fabs(s.x) && std::fabs(d.y) > std::fabs(s.z));
            // Releases when the rod has turned more than 60 degrees since the oldest sample kept,
            // or when it slows to under half the run-up's turning speed, for example below 200
            // degrees a second after a run-up at 400.
            if (go && (tipAngleDiff > 60.0f || tipAngularVelocity < baseAngularVelocity * 0.5f)) {
                stage = Stage::Done;
                // The force grows with the strongest acceleration seen. With a unit direction and
                // a maximum of 50 it is 500 long, or 250000 squared, which falls in the middle
                // band of the cast test.
                return s * M::Magnitude(castMax) * 10.0f;
            }
            // Comes after the release test, so the frame that releases the cast cannot raise its
            // own maximum.
            if (go && M::SqrMagnitude(tipForce) > 0.0f && M::SqrMagnitude(a) > M::SqrMagnitude(castMax))
                castMax = s * M::Magnitude(a);
            elapsed += dt;
            // Without a release within half a second the next frame looks for a new run-up. The
            // tip history carries on, so the smoothed velocity does not start again from zero.
            if (elapsed >= 0.5f) stage = Stage::RunUp;
            return std::nullopt;
        }
        case Stage::Done:
            return std::nullopt;
        }
        return std::nullopt;
    }

    // World time from which the grace is counted. Cast sets it; left at zero it counts from time
    // zero.
    double armed = 0.0;
    std::vector<double> runUps;

private:
    enum class Stage { Grace, RunUp, OneFrame, Release, Done };
    void History(const ControllerState& c, double time, float dt) {
        const Vector3 p = rod.Tip(c), root = rod.Root(c);
        // Each call adds one sample and removes at most one, which holds the window at about 0.3 s
        // with steady frames. Both queues must be popped together to stay matched.
        if (!times.empty() && time - times.front() > 0.3) {
            times.pop_front();
            tips.pop_front();
        }
        tips.push_back(p);
        times.push_back(time);
        // The first sample has no previous tip. Without this test its velocity would be measured
        // from the origin and would look like a violent swing.
        if (times.size() > 1) {
            tipAngleDiff = M::Angle(p - root, tips.front() - root);
            const Vector3 v = (p - preTip) * (1.0f / dt);
            tipAngularVelocity = M::Angle(p - root, preTip - root) * (1.0f / dt);
            // Each frame lets in 5 percent of the new velocity. From rest, a steady movement
            // reaches about half its true value after 14 frames, so a single jolt hardly changes
            // the direction.
            tipForce = tipForce * 0.95f + v * 0.05f;
        }
        preTip = p;
    }
    Rod rod;
    Stage stage = Stage::Grace;
    std::deque<Vector3> tips;
    std::deque<double> times;
    Vector3 tipForce{0.0f}, preTip{0.0f}, castMax{0.0f};
    float tipAngleDiff = 0.0f, tipAngularVelocity = 0.0f, baseAngularVelocity = 0.0f, elapsed = 0.0f;
};

/// The rod's strike (and lift) detection, sampled about every 0.1 s.
class StrikeCheck {
public:
    enum class Fired { No, Acceleration, Rise };
    explicit StrikeCheck(Rod r = {}) : rod(r) {}

    // Call once per frame. The first call is only a wait; later calls add up time and take a
    // sample once 0.1 s has gathered, so a motion can begin anywhere between two samples.
    Fired Frame(const ControllerState& c, float dt) {
        if (waitFrame) {
            waitFrame = false;
            return Fired::No;
        }
        clock += dt;
        if (clock < 0.1f) return Fired::No;
        if (c.accelerationSupported) {
            const float y = c.GlobalAcceleration().y - 9.8f;
            // Keeps the last ten samples, about one second, with a running sum so that the mean
            // needs no loop.
            if (ys.size() == 10) {
                sum -= ys.front();
                ys.pop_front();
            }
            ys.push_back(y);
            sum += y;
            // Needs a strong upward reading and an upward mean as well, so a spike within a mostly
            // downward movement does not count. It is tested before the rise and therefore wins
            // when both would fire.
            if (y > 8.0f && sum / static_cast<float>(ys.size()) > 0.0f) return Fired::Acceleration;
        }
        clock = 0.0f;
        const Vector3 p = rod.Root(c), q = rod.Tip(c);
        const Vector3 vNow = q - p, vOld = prevTip - prevRod, prev = prevRod;
        prevRod = p;
        prevTip = q;
        // On the first sample the previous root is still the zero vector. Requiring a height above
        // zero keeps the step from there up to the hand from counting as a rise. Afterwards the
        // hand must gain 0.1 m between samples and also move over 0.15 m or turn the rod 60
        // degrees.
        if (prev.y > 0.0f && p.y - prev.y >= 0.1f &&
            (M::Distance(p, prev) > 0.15f || M::Angle(vNow, vOld) >= 60.0f))
            return Fired::Rise;
        return Fired::No;
    }

private:
    Rod rod;
    bool waitFrame = true;
    float clock = 0.0f, sum = 0.0f;
    std::deque<float> ys;
    Vector3 prevRod{0.0f}, prevTip{0.0f};
};

struct CastResult {
    std::optional<Vector3> force;
    double firedAt = 0.0;
    double motionStart = 0.0;
};

// Runs one cast in a world of its own and stops at the first release. If none comes within 150
// frames, force stays empty and firedAt stays zero, so callers must test force first.
CastResult Cast(float strength, Rod rod = {}) {
    World world;
    VrService& vr = VrService::Of(world);
    CastCheck check(rod);
    world.RunFrames(10); // armed while the controller rests
    check.armed = world.time.time;
    CastResult result;
    // At sixty frames a second these 40 frames outlast the 0.5 s of grace, so the detector looks
    // for a run-up from the first frame it is given.
    world.RunFrames(40);
    vr.PlayMotion(ControllerMotion::CastSwing(strength));
    result.motionStart = world.time.time;
    for (int i = 0; i < 150 && !result.force; ++i) {
        world.Step();
        if (auto f = check.Frame(vr.Controller(), world.time.time, world.time.deltaTime)) {
            result.force = f;
            result.firedAt = world.time.time;
        }
    }
    return result;
}

TEST(ControllerMotion, CastSwingIsSeenAsOneCastOfTheStrengthAskedFor) {
    const struct {
        float strength;
        // Bounds on the squared length of the force. Since the force is ten times the peak
        // acceleration, a peak of 30, 50 or 60 gives about 90000, 250000 or 360000, one in each
        // band.
        float minSquared, maxSquared; // the rod's short, middle and long bands
    } cases[] = {{30.0f, 0.0f, 200000.0f}, {50.0f, 200000.0f, 300000.0f}, {60.0f, 300000.0f, 1e9f}};
    for (const auto& c : cases) {
        const CastResult r = Cast(c.strength);
        ASSERT_TRUE(r.force) << c.strength;
        const float squared = M::SqrMagnitude(*r.force);
        EXPECT_GE(squared, c.minSquared) << c.strength;
        EXPECT_LT(squared, c.maxSquared) << c.strength;
        EXPECT_GT(r.force->z, 0.0f) << "thrown forward";
        // Neither the slow wind-up nor the hold behind the head counts as the swing.
        EXPECT_GT(r.firedAt - r.motionStart, 0.8) << c.strength;
        EXPECT_LT(r.firedAt - r.motionStart, 1.1) << "released within the swing";
    }
    // The weakest of the three strengths is tried with each rod. Only the detection is checked
    // here, because the force may differ with the rod.
    for (const Rod& rod : RODS) {
        const CastResult r = Cast(30.0f, rod);
        EXPECT_TRUE(r.force) << "rod " << rod.length << " m, tilted " << rod.tilt;
    }
}

TEST(ControllerMotion, RestingControllerNeverCastsOrStrikes) {
    World world;
    VrService& vr = VrService::Of(world);
    vr.SetOrientation(ControllerMotion::Pitched(-10.0f));
    CastCheck cast;
    StrikeCheck strike;
    // Four seconds at sixty frames a second: well past the cast's grace, and long enough to fill
    // the strike's ten samples.
    for (int i = 0; i < 240; ++i) {
        world.Step();
        EXPECT_FALSE(cast.Frame(vr.Controller(), world.time.time, world.time.deltaTime));
        EXPECT_EQ(strike.Frame(vr.Controller(), world.time.deltaTime), StrikeCheck::Fired::No);
    }
}

TEST(ControllerMotion, StrikeAndLiftFireWhateverThePhaseOfTheSampling) {
    const struct {
        const char* what;
        ControllerMotion motion;
        bool accelerometer;
        StrikeCheck::Fired expected;
    } cases[] = {
        {"strike", ControllerMotion::StrikePull(), true, StrikeCheck::Fired::Acceleration},
        {"lift", ControllerMotion::LiftGesture(), true, StrikeCheck::Fired::Acceleration},
        {"strike without accelerometer", ControllerMotion::StrikePull(), false, StrikeCheck::Fired::Rise},
        {"lift without accelerometer", ControllerMotion::LiftGesture(), false, StrikeCheck::Fired::Rise},
    };
    for (const auto& c : cases) {
        for (const Rod& rod : RODS) {
            // A sample falls about every six frames, so six starting offsets place the beginning
            // of the motion at each point between two samples.
            for (int phase = 0; phase < 6; ++phase) {
                World world;
                VrService& vr = VrService::Of(world);
                vr.SetOrientation(ControllerMotion::Pitched(-10.0f));
                vr.SetAccelerationSupported(c.accelerometer);
                StrikeCheck check(rod);
                // The idle half second must not fire, and it gives the detector a real previous
                // position before the motion starts.
                for (int i = 0; i < 30 + phase; ++i) {
                    world.Step();
                    ASSERT_EQ(check.Frame(vr.Controller(), world.time.deltaTime), StrikeCheck::Fired::No);
                }
                vr.PlayMotion(c.motion);
                StrikeCheck::Fired fired = StrikeCheck::Fired::No;
                for (int i = 0; i < 60 && fired == StrikeCheck::Fired::No; ++i) {
                    world.Step();
                    fired = check.Frame(vr.Controller(), world.time.deltaTime);
                }
                EXPECT_EQ(fired, c.expected)
                    << c.what << ", rod " << rod.length << " m tilted " << rod.tilt << ", phase " << phase;
            }
        }
    }
}

TEST(ControllerMotion, GesturesSettleBackToRest) {
    const struct {
        const char* name;
        ControllerMotion motion;
        Vector3 along; ///< where the hand has gone 0.3 s in
    } cases[] = {
        {"strike", ControllerMotion::StrikePull(), {0.0f, 1.0f, 0.0f}},
        {"lift", ControllerMotion::LiftGesture(), {0.0f, 1.0f, 0.0f}},
        {"jerk", ControllerMotion::Jerk(Vector3(-2.0f, 0.0f, 0.0f)), {-1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        World world;
        VrService& vr = VrService::Of(world);
        vr.SetOrientation(ControllerMotion::Pitched(-10.0f));
        world.Step();
        // Held as a copy, because the controller's state moves on with the world and the end
        // position is compared with this one.
        const ControllerState before = vr.Controller();
        vr.PlayMotion(c.motion);
        world.RunSeconds(0.3);
        // The dot product measures how far the hand has gone along the expected direction, which
        // must be more than 0.2 m.
        EXPECT_GT(M::Dot(vr.Controller().pointerPosition - before.pointerPosition, c.along), 0.2f) << c.name;
        world.RunSeconds(2.0);
        EXPECT_FALSE(vr.IsMotionPlaying()) << c.name;
        const ControllerState& after = vr.Controller();
        EXPECT_LT(M::Distance(after.pointerPosition, before.pointerPosition), 1e-4f) << c.name;
        EXPECT_LT(M::Angle(after.orientation, before.orientation), 0.01f) << c.name;
        EXPECT_LT(M::Distance(after.GlobalAcceleration(), Vector3(0.0f, 9.8f, 0.0f)), 1e-4f) << c.name;
    }
}

TEST(ControllerMotion, ScriptedMotionsAndProfiles) {
    World world;
    VrService& vr = VrService::Of(world);
    vr.PlayScript(InputScript::Parse(R"({"events": [
        {"t": 0.5, "action": "acceleration", "profile": [[0, 0, 9.8, 0], [0.1, 0, 29.8, 0], [0.2, 0, 9.8, 0]]},
        {"t": 2.0, "action": "motion", "name": "cast", "strength": 45}
    ]})",
                                     "motions.json", world.console));
    float peak = 0.0f;
    bool sawCast = false;
    for (int i = 0; i < 240; ++i) {
        world.Step();
        const float y = vr.Controller().GlobalAcceleration().y;
        // The two parts of the script are watched in separate stretches of time, so acceleration
        // from the cast at 2 s cannot pass for the profile's peak.
        if (world.time.unscaledTime < 1.0) peak = std::max(peak, y);
        // The script sets no orientation itself, so a turned controller while a motion plays has
        // to come from the cast.
        if (world.time.unscaledTime > 2.0 && vr.IsMotionPlaying() &&
            vr.Controller().orientation != IdentityRotation())
            sawCast = true;
    }
    EXPECT_NEAR(peak, 29.8f, 0.01f) << "the profile's keys are met";
    EXPECT_TRUE(sawCast);
    EXPECT_FALSE(ControllerMotion::Named("wave"));
}

} // namespace
