/*
 * Checks the easing curves as plain functions, then runs position tweens through a simulated
 * world. Each tween test starts a move on an object, steps the world by hand and reads the local
 * position back, so results depend on frame counts and not on real time. Completion callbacks are
 * counted in local variables, which shows both that a finished move reports once and that a
 * cancelled one stays silent. Frame counts are usually a little larger than the tween needs, so
 * that rounding in the accumulated time cannot decide the outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

using namespace Engine;

namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const char* names[] = {"linear",        "easeInQuad",     "easeOutQuad",      "easeInOutQuad", "easeInCubic",
                           "easeOutCubic",  "easeInOutCubic", "easeInQuart",      "easeOutQuart",  "easeInOutQuart",
                           "easeInQuint",   "easeOutQuint",   "easeInOutQuint",   "easeInSine",    "easeOutSine",
                           "easeInOutSine", "easeInExpo",     "easeOutExpo",      "easeInOutExpo", "easeInCirc",
                           "easeOutCirc",   "easeInOutCirc",  "easeInBack",       "easeOutBack",   "easeInOutBack",
                           "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce",  "easeOutBounce",
                           "easeInOutBounce"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // This has to come before the value checks. Evaluate treats an unknown name as linear,
        // which also gives 0 at 0 and 1 at 1, so a missing curve would otherwise pass.
        ASSERT_NE(Easing::Find(name), nullptr);
        EXPECT_NEAR(Easing::Evaluate(name, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(name, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_EQ(Easing::Find("easeOutWobble"), nullptr);
    EXPECT_EQ(Easing::Find("EaseOutQuint"), nullptr);  // names are case-sensitive
}

TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        const char* name;
        float t;
        float expected;
    };
    // The bounce row sits where the first arc touches the end value: 7.5625 x (1 / 2.75)^2 = 1.
    // The NaN row expects 0, so a broken progress value leaves the object at its start and does
    // not spread into its position.
    const Case cases[] = {
        {"linear", 0.25f, 0.25f},
        {"easeOutQuint", 0.5f, 1.0f - 0.03125f},  // 1 - (1 - t)^5
        {"easeInQuad", 0.5f, 0.25f},
        {"easeInOutCubic", 0.5f, 0.5f},
        {"easeOutElastic", 0.1f, 1.25f},  // overshoots early: 2^-1 x sin(pi / 6) + 1
        {"easeOutBounce", 1.0f / 2.75f, 1.0f},
        {"linear", 2.0f, 1.0f},  // progress is clamped
        {"linear", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"noSuchCurve", 0.3f, 0.3f},  // unknown names are linear
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.name, c.t), c.expected, 1e-5f) << c.name << " " << c.t;
}

// The test framework builds a new fixture for every test, so neither tweens nor time scale carry
// over from one test to the next.
class TweenTest : public ::testing::Test {
protected:
    World world;  // simulated 1/60 s frames
    SceneObject* view = nullptr;
    void SetUp() override { view = world.CreateObject("View"); }
    Vector3 Local() const { return view->GetTransform().LocalPosition(); }
    // Fields not set here keep the defaults of TweenOptions, so a test that wants unscaled time
    // sets ignoreTimeScale on the result. Without a callback, onComplete stays an empty function.
    static TweenOptions Options(float time, float delay, const char* ease, std::function<void()> done = {}) {
        TweenOptions o;
        o.time = time;
        o.delay = delay;
        o.easeType = ease;
        o.onComplete = std::move(done);
        return o;
    }
};

TEST_F(TweenTest, MovesLandExactlyOnTheTargetAndCallBackOnce) {
    struct Case {
        const char* ease;
        float time;
    };
    const Case cases[] = {{"easeOutQuint", 0.2f}, {"easeOutElastic", 1.0f}, {"linear", 0.5f}, {"easeInOutBack", 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ease);
        // The previous case left the object on the same target. Without this reset the next move
        // would cover no distance and could not overshoot.
        view->GetTransform().SetLocalPosition({0, 0, 0});
        int done = 0;
        float lowest = 0.0f;
        const Vector3 target(0, -0.2f, 0.1f);
        // The callback refers to a counter that lives for one pass of the loop, so the move must
        // be over before the pass ends. A non-zero result means the move was accepted.
        ASSERT_NE(Tween::MoveLocal(view, target, Options(c.time, 0.0f, c.ease, [&done] { ++done; })), 0);
        // The limit of 200 frames is over three seconds, while the longest case takes one. A tween
        // that never ends therefore fails the checks below and does not hang the test.
        for (int frame = 0; frame < 200 && Tween::IsMoving(view); ++frame) {
            world.Step();
            lowest = std::min(lowest, Local().y);
        }
        // Compared exactly, not within a tolerance: the last step has to put the object on the
        // target itself, even for curves whose end value is only close to 1.
        EXPECT_EQ(Local(), target);
        EXPECT_EQ(done, 1);
        if (std::string(c.ease) == "easeOutElastic") {
            // With the target at -0.2, the curve value 1.25 at a tenth of the time puts y near
            // -0.25, well past this limit of -0.21.
            EXPECT_LT(lowest, -0.2f - 0.01f);  // overshoots the target on the way
        }
        world.RunFrames(5);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Local(), target);
    }
}

TEST_F(TweenTest, DefaultTimeIsOneSecondAndTimingFollowsTheClock) {
    Tween::MoveLocal(view, {1, 0, 0}, Options(1.0f, 0.0f, "linear"));
    world.RunFrames(30);  // half a second
    EXPECT_NEAR(Local().x, 0.5f, 1e-4f);
    world.time.timeScale = 0.0f;  // paused on scaled time
    world.RunFrames(30);
    EXPECT_NEAR(Local().x, 0.5f, 1e-4f);
    world.time.timeScale = 1.0f;
    // Half a second, or 30 frames, is still to run, because the paused frames did not count. Two
    // more allow for rounding.
    world.RunFrames(32);
    EXPECT_EQ(Local(), Vector3(1, 0, 0));

    TweenOptions defaults;
    EXPECT_EQ(defaults.time, 1.0f);
    TweenOptions unscaled = Options(0.5f, 0.0f, "linear");
    // The move then runs from x = 1 to x = 2 while the time scale is zero, so only unscaled time
    // can finish it.
    unscaled.ignoreTimeScale = true;
    world.time.timeScale = 0.0f;
    Tween::MoveLocal(view, {2, 0, 0}, unscaled);
    world.RunFrames(32);
    EXPECT_EQ(Local(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, NewMoveCancelsTheRunningOneWithoutItsCallback) {
    int first = 0, second = 0;
    Tween::MoveLocal(view, {0, -1, 0}, Options(1.0f, 0.0f, "linear", [&first] { ++first; }));
    world.RunFrames(30);
    const Vector3 halfway = Local();
    // The old move has reached y = -0.5 after 30 of its 60 frames. Fifteen frames are half of this
    // new one, so y should be -0.5 + 5.5 x 0.5 = 2.25.
    Tween::MoveLocal(view, {0, 5, 0}, Options(0.5f, 0.0f, "linear", [&second] { ++second; }));
    world.RunFrames(15);
    // Half of the new move, from where the old one was left.
    EXPECT_NEAR(Local().y, halfway.y + (5.0f - halfway.y) * 0.5f, 1e-4f);
    world.RunFrames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Local(), Vector3(0, 5, 0));
}

TEST_F(TweenTest, SinkThenDelayedFloatDipsAndComesBack) {
    // Splash-down: a quick dip, and after the dip a slower elastic return.
    const Vector3 rest(0, 0, 0);
    int sunk = 0, floated = 0;
    Tween::MoveLocal(view, rest + Vector3(0, -0.2f, 0), Options(0.2f, 0.0f, "easeOutQuint", [&sunk] { ++sunk; }));
    // A move with a delay leaves the running one alone when it is requested, unlike the undelayed
    // replacement in the test above.
    Tween::MoveLocal(view, rest, Options(1.0f, 0.2f, "easeOutElastic", [&floated] { ++floated; }));
    float lowest = 0.0f;
    // The dip lasts 0.2 s, which is 12 frames. The thirteenth makes sure it has completed.
    for (int frame = 0; frame < 13; ++frame) {
        world.Step();
        lowest = std::min(lowest, Local().y);
    }
    EXPECT_NEAR(lowest, -0.2f, 1e-3f);
    EXPECT_EQ(sunk, 1);  // the dip completed: the delayed move did not cut it short
    world.RunSeconds(1.2);
    EXPECT_EQ(floated, 1);
    EXPECT_EQ(Local(), rest);
}

TEST_F(TweenTest, KillStopsRunningAndWaitingMovesOfThatObjectOnly) {
    SceneObject* other = world.CreateObject("Other");
    int callbacks = 0;
    Tween::MoveLocal(view, {1, 0, 0}, Options(1.0f, 0.0f, "linear", [&callbacks] { ++callbacks; }));
    Tween::MoveLocal(view, {0, 1, 0}, Options(1.0f, 0.5f, "linear", [&callbacks] { ++callbacks; }));
    Tween::MoveLocal(other, {0, 0, 1}, Options(0.5f, 0.0f, "linear", [&callbacks] { ++callbacks; }));
    world.RunFrames(6);
    const Vector3 stopped = Local();
    // Six frames in, x is about 0.1 and the second move is still waiting out its delay. The two
    // seconds run afterwards outlast both, so a survivor would show in the position or the
    // callback count.
    Tween::Kill(view);
    EXPECT_FALSE(Tween::IsMoving(view));
    EXPECT_TRUE(Tween::IsMoving(other));
    world.RunSeconds(2.0);
    EXPECT_EQ(Local(), stopped);
    EXPECT_EQ(callbacks, 1);  // only the other object's move finished
    EXPECT_EQ(other->GetTransform().LocalPosition(), Vector3(0, 0, 1));
}

TEST_F(TweenTest, DestroyedOrInactiveObjectsAndBadInput) {
    int done = 0;
    Tween::MoveLocal(view, {1, 0, 0}, Options(0.5f, 0.0f, "linear", [&done] { ++done; }));
    world.RunFrames(3);
    view->SetActive(false);
    const Vector3 paused = Local();
    // One second is longer than the whole tween. If its clock kept running while the object is
    // inactive, the move would be over by now.
    world.RunFrames(60);
    EXPECT_EQ(Local(), paused);  // waits while inactive
    view->SetActive(true);
    world.RunFrames(60);
    EXPECT_EQ(done, 1);

    Tween::MoveLocal(view, {5, 0, 0}, Options(1.0f, 0.0f, "linear", [&done] { ++done; }));
    world.Destroy(view);
    world.RunFrames(90);
    EXPECT_EQ(done, 1);
    // The service must also drop its entry for the destroyed object, not merely stop moving it.
    EXPECT_EQ(Tween::Of(world).Count(), 0);

    ConsoleCapture capture(world.console);
    SceneObject* target = world.CreateObject("Target");
    // An id of 0 means the move was refused. The null object and the NaN target are each expected
    // to log one error, giving the two counted below.
    EXPECT_EQ(Tween::MoveLocal(nullptr, {0, 0, 0}), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Tween::MoveLocal(target, {nan, 0, 0}), 0);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 2);
    // Unknown ease: warned, moved linearly. Negative times count as none.
    EXPECT_NE(Tween::MoveLocal(target, {1, 0, 0}, Options(-1.0f, -2.0f, "easeOutWobble")), 0);
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "easeOutWobble"), 1);
    // With the time taken as zero and no delay, a single frame is enough to arrive.
    world.Step();
    EXPECT_EQ(target->GetTransform().LocalPosition(), Vector3(1, 0, 0));
}

} // namespace
