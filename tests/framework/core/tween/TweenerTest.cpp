/*
 * Plays tweeners in a simulated world and checks which values they apply, in which frame a pass
 * ends and when its callback runs. A recording subclass keeps the applied values, so a test sees
 * the numbers as well as the frames that applied nothing. Objects are set up while inactive and
 * then switched on; a test asks for play and steps the world by a counted number of frames, which
 * fixes the play time exactly. The transform tests at the end reuse the same fixture with constant
 * curves, so the play call alone already shows the blend at a known fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "framework/core/tween/TransformTweener.h"
#include "framework/core/tween/Tweener.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::AnimationCurve;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// A kind that records every value handed to it.
class RecordingTweener : public Tweener {
public:
    // In the order they were applied. Comparing the size before and after a step tells whether
    // that frame applied a value.
    std::vector<float> values;
    int awakeCalls = 0;
    // The curves used here stay within 0 to 1, so -1 can't be mistaken for an applied value, and
    // an empty recording fails a comparison instead of reading past the vector.
    float Last() const { return values.empty() ? -1.0f : values.back(); }

protected:
    void OnAwake() override { ++awakeCalls; }
    void UpdateTween(float value) override { values.push_back(value); }
};

// 64 frames a second: play times are sums of exact binary fractions, so the
// frame in which a pass ends is exact.
constexpr float STEP = 1.0f / 64.0f;

class TweenerTest : public ::testing::Test {
protected:
    // The clock adds STEP per frame whatever the real time, so RunFrames(64) is exactly one second
    // of play.
    Engine::World world{Engine::WorldOptions{1, "", Engine::Clock::Simulated(STEP)}};

    /// Scene data is read at creation, so the object is switched on after it is set.
    template <class T = RecordingTweener>
    T* Make(const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
        // T can't be deduced from the configure argument, so a plain lambda may be passed and T
        // stays the default or the type named by the caller. The object is inactive before the
        // component is added, which delays creation until the last step.
        SceneObject* object = world.CreateObject("Tween");
        object->SetActive(false);
        T* tweener = object->AddComponent<T>();
        // An empty std::function tests false; calling it would throw, so Make() without an
        // argument keeps the defaults.
        if (configure) configure(*tweener);
        object->SetActive(true);
        return tweener;
    }
};

// Without a request to play, creation leaves the component disabled, so three frames go by without
// a value.
TEST_F(TweenerTest, CreationDisablesAnIdleTweenerAndRunsTheKindsSetUp) {
    RecordingTweener* t = Make();
    EXPECT_TRUE(t->Initialized());
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(t->awakeCalls, 1);
    EXPECT_FLOAT_EQ(t->CurveDurationSecs(), 1.0f);
    world.RunFrames(3);
    EXPECT_TRUE(t->values.empty());
}

TEST_F(TweenerTest, OneShotRisesLinearlyAndCallsBackInTheFrameItsDurationIsReached) {
    RecordingTweener* t = Make([](RecordingTweener& r) { r.durationSecs = 2.0f; });
    int calls = 0;
    int64_t callFrame = -1;
    t->PlayForward([&] {
        ++calls;
        callFrame = world.time.frameCount;
    });
    ASSERT_EQ(t->values.size(), 1u);
    EXPECT_FLOAT_EQ(t->values[0], 0.0f);  // applied inside the call
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_TRUE(t->IsEnabled());

    // 127 frames make 127/128 of the 2 s pass, one frame short of its end.
    world.RunFrames(127);
    EXPECT_EQ(calls, 0);
    // Entry 0 came from the play call and the later ones from one frame each, so entry i belongs
    // to i/64 s of a 2 s pass. Entry 64, for example, is applied after 1 s and must be 0.5.
    for (size_t i = 0; i < t->values.size(); ++i) EXPECT_NEAR(t->values[i], i / 128.0f, 1e-5f) << i;

    world.Step();  // 2 s have passed
    EXPECT_EQ(calls, 1);
    // The world is new for this test and play began before its first frame, so the frame count
    // equals the frames played: 2 s * 64 = 128.
    EXPECT_EQ(callFrame, 128);
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsEnabled());

    const size_t applied = t->values.size();
    world.RunFrames(10);
    EXPECT_EQ(t->values.size(), applied);  // stopped: out of the late pass
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenerTest, OnePassCoversTheWholeCurveWhateverTheDuration) {
    RecordingTweener* t = Make([](RecordingTweener& r) {
        r.animationCurve = AnimationCurve::Linear(0.0f, 0.0f, 3.0f, 1.0f);
        r.durationSecs = 1.0f;
    });
    // The curve is 3 s long and the pass 1 s, so curve time runs 3 / 1 times as fast as play time.
    // After 32 frames play time is 0.5 s, which reads the curve at 1.5 s and gives 0.5.
    EXPECT_FLOAT_EQ(t->LocalTimeScale(), 3.0f);
    bool done = false;
    t->PlayForward([&] { done = true; });
    world.RunFrames(32);
    EXPECT_NEAR(t->Last(), 0.5f, 1e-5f);
    world.RunFrames(32);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
}

TEST_F(TweenerTest, ReversePassShowsTheEndFirstAndEndsAtTheBeginning) {
    RecordingTweener* t = Make();
    bool done = false;
    // A reverse pass reads the curve from its end, so the value applied inside this call is 1
    // although play time is 0.
    t->PlayReverse([&] { done = true; });
    ASSERT_EQ(t->values.size(), 1u);
    EXPECT_FLOAT_EQ(t->values[0], 1.0f);
    EXPECT_TRUE(t->Reverse());
    world.RunFrames(32);
    // Half way, both directions give 0.5 on a linear curve; the first and last values are what
    // prove the direction.
    EXPECT_NEAR(t->Last(), 0.5f, 1e-5f);
    world.RunFrames(32);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(t->Last(), 0.0f);
}

TEST_F(TweenerTest, BackAndForthTurnsAfterEachPassAndNeverCallsBack) {
    RecordingTweener* t = Make([](RecordingTweener& r) { r.tweenType = Tweener::TweenType::BackAndForth; });
    int calls = 0;
    t->PlayForward([&] { ++calls; });
    // Duration is 1 s by default, so frame 64 ends the first pass. In that same frame the end
    // value 1 is applied, the direction flips and play time goes back to 0.
    world.RunFrames(64);
    EXPECT_TRUE(t->Reverse());
    EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
    world.RunFrames(32);
    EXPECT_NEAR(t->Last(), 0.5f, 1e-5f);
    world.RunFrames(32);
    EXPECT_FALSE(t->Reverse());
    EXPECT_FLOAT_EQ(t->Last(), 0.0f);
    // Ten more passes of 64 frames. None of them counts as an end, so the callback stays unused
    // and the tweener keeps playing.
    world.RunFrames(640);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenerTest, LoopingDropsTheOverrunOfTheLastFrame) {
    // 16 frames of 1/16 s end a 31/32 s pass at 1 s: 1/32 s over.
    Engine::World coarse{Engine::WorldOptions{1, "", Engine::Clock::Simulated(1.0f / 16.0f)}};
    // Built by hand because Make() uses the fixture's world. The order is the same: inactive, add,
    // set the fields, switch on.
    SceneObject* object = coarse.CreateObject("Loop");
    object->SetActive(false);
    auto* t = object->AddComponent<RecordingTweener>();
    t->tweenType = Tweener::TweenType::Looping;
    t->durationSecs = 31.0f / 32.0f;
    object->SetActive(true);
    int calls = 0;
    t->PlayForward([&] { ++calls; });
    coarse.RunFrames(16);
    // Frame 15 is at 30/32 s, still inside the pass. Frame 16 reaches 32/32 s, ends it and puts
    // play time at 0.
    EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
    EXPECT_FALSE(t->Reverse());
    coarse.Step();
    // Carrying the extra 1/32 s over and adding this frame's 2/32 s would give 3/32.
    EXPECT_FLOAT_EQ(t->Secs(), 1.0f / 16.0f);  // not 3/32
    EXPECT_NEAR(t->Last(), (1.0f / 16.0f) / (31.0f / 32.0f), 1e-5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenerTest, FrameRateOverrideAppliesOnlyOnItsOwnFrames) {
    // 16 values a second under 64 frames a second: every fourth frame. The
    // 62-frame pass ends in a frame that applies nothing.
    RecordingTweener* t = Make([](RecordingTweener& r) {
        // An interval of 1/16 s is 4 frames of 1/64 s. Play time still advances in the frames
        // between, which is why the pass can end in one of them.
        r.overrideFrameRate = true;
        r.frameRate = 16.0f;
        r.durationSecs = 62.0f / 64.0f;
    });
    int calls = 0;
    int64_t callFrame = -1;
    t->PlayForward([&] {
        ++calls;
        callFrame = world.time.frameCount;
    });
    std::vector<int64_t> changedFrames;
    for (int i = 0; i < 70; ++i) {
        // Taken before the step, so a growing recording marks this frame as one that applied a
        // value.
        const size_t before = t->values.size();
        world.Step();
        if (t->values.size() != before) changedFrames.push_back(world.time.frameCount);
    }
    // The multiples of 4 up to 60. The next one, 64, lies beyond the end of the pass at frame 62,
    // so the last value is 60/62, about 0.968, while the callback still runs on time.
    const std::vector<int64_t> expected = {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60};
    EXPECT_EQ(changedFrames, expected);
    EXPECT_NEAR(t->Last(), 60.0f / 62.0f, 1e-5f);  // the value before the end stays
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, 62);
}

TEST_F(TweenerTest, PlayingAgainBeginsANewPassAndOnlyTheLastCallbackRuns) {
    RecordingTweener* t = Make();
    // Records which callback ran and how often, so a late call of the first one would show as
    // well.
    std::vector<char> calls;
    t->PlayForward([&] { calls.push_back('a'); });
    world.RunFrames(40);
    t->PlayForward([&] { calls.push_back('b'); });
    EXPECT_FLOAT_EQ(t->Last(), 0.0f);
    EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
    // The first pass had 24 frames left when it was replaced. Had it gone on, its callback would
    // have run within these 63 frames.
    world.RunFrames(63);
    EXPECT_TRUE(calls.empty());
    world.Step();
    EXPECT_EQ(calls, std::vector<char>{'b'});
}

TEST_F(TweenerTest, StopCallsBackOnlyWhenAskedAndKeepsTheCallback) {
    RecordingTweener* t = Make();
    int calls = 0;
    t->PlayForward([&] { ++calls; });
    world.RunFrames(10);
    // Stopping without the callback also disables the component, so the next 100 frames apply
    // nothing.
    t->Stop(false);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FALSE(t->IsEnabled());
    const size_t applied = t->values.size();
    world.RunFrames(100);
    EXPECT_EQ(t->values.size(), applied);
    EXPECT_EQ(calls, 0);

    // The tweener is already stopped, yet both calls run the stored callback: a stop neither needs
    // a running pass nor clears the callback. Code that must run it once has to ask once.
    t->Stop(true);
    t->Stop(true);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenerTest, ACallbackThatPlaysAgainStartsTheNextPassSafely) {
    RecordingTweener* t = Make();
    int passes = 0;
    // The lambda reaches itself through this variable by reference, so the variable has to outlive
    // the passes it starts.
    std::function<void()> again = [&] {
        // The next pass is requested from inside the end of the current one, so ending a pass must
        // not undo a request made by its callback. The third call makes no request, and the chain
        // stops.
        if (++passes < 3) t->PlayReverse(again);
    };
    t->PlayForward(again);
    // Three passes of 64 frames, one forward and two in reverse, with five spare frames in which a
    // fourth pass would show.
    world.RunFrames(64 * 3 + 5);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->Last(), 0.0f);  // ended by a reverse pass
}

TEST_F(TweenerTest, SkipToEndAppliesTheEndNowAndAOneShotCallsBackInItsNextLatePass) {
    RecordingTweener* t = Make();
    int calls = 0;
    t->PlayForward([&] { ++calls; });
    world.RunFrames(5);
    // Play time jumps from 5/64 s to the full 1 s and the value is applied at once, but the
    // tweener goes on playing. The pass is ended by the next frame, not by the skip, so the
    // callback waits until then.
    t->SkipToEnd();
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
    EXPECT_FLOAT_EQ(t->Secs(), 1.0f);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(calls, 0);
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
}

TEST_F(TweenerTest, SnapsSetTheDirection) {
    struct Case {
        Tweener::TweenType type;
        bool reverseAfterSkip;
    };
    // At the end, a back and forth tweener still has its way back to go, so it is left in reverse.
    // The other two types are left facing forward.
    const Case cases[] = {
        {Tweener::TweenType::OneShot, false},
        {Tweener::TweenType::Looping, false},
        {Tweener::TweenType::BackAndForth, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RecordingTweener* t = Make([&](RecordingTweener& r) { r.tweenType = c.type; });
        // Starting in reverse makes a forward result meaningful: it can only come from the skip.
        t->PlayReverse();
        t->SkipToEnd();
        EXPECT_EQ(t->Reverse(), c.reverseAfterSkip);
        // Reversed again because the skip may have turned the tweener forward. The reset has to
        // clear the direction for all three types.
        t->PlayReverse();
        t->ResetToBeginning();
        EXPECT_FALSE(t->Reverse());
        EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
        EXPECT_FLOAT_EQ(t->Last(), 0.0f);
        EXPECT_TRUE(t->IsPlaying());  // snaps change neither playing nor enabled
        EXPECT_TRUE(t->IsEnabled());
    }
}

TEST_F(TweenerTest, NothingHappensBeforeCreation) {
    SceneObject* object = world.CreateObject("Later");
    object->SetActive(false);
    auto* t = object->AddComponent<RecordingTweener>();
    // The object has not been active yet, so the component is not created. Both snaps do nothing
    // then: no value is applied and play time stays 0.
    t->ResetToBeginning();
    t->SkipToEnd();
    EXPECT_TRUE(t->values.empty());
    EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
    {
        // The capture lives in this block alone and surrounds nothing but the play call.
        Engine::ConsoleCapture capture(world.console);
        t->PlayForward();
        // Comparing the whole list demands exactly one warning, which names the object.
        EXPECT_EQ(capture.Texts(Engine::LogSeverity::Warning),
                  std::vector<std::string>{"[Tweener] Tweener Later cannot play before it is created!"});
    }
    EXPECT_TRUE(t->values.empty());
    EXPECT_FALSE(t->IsPlaying());
    object->SetActive(true);
    EXPECT_FALSE(t->IsEnabled());  // the lost request did not survive creation
}

TEST_F(TweenerTest, SetDurationKeepsThePlayTimeAndRescalesTheCurve) {
    RecordingTweener* t = Make([](RecordingTweener& r) { r.durationSecs = 2.0f; });
    t->PlayForward();
    world.RunFrames(32);
    EXPECT_NEAR(t->Last(), 0.25f, 1e-5f);
    // Play time is kept at 0.5 s, so the position in the curve moves: 0.5 s was a quarter of 2 s
    // and is half of 1 s. The next frame therefore jumps from 0.25 to 33/64, about 0.516.
    t->SetDurationSecs(1.0f);
    EXPECT_FLOAT_EQ(t->DurationSecs(), 1.0f);
    EXPECT_FLOAT_EQ(t->LocalTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(t->Secs(), 0.5f);
    world.Step();
    EXPECT_NEAR(t->Last(), 33.0f / 64.0f, 1e-5f);
}

TEST_F(TweenerTest, ScaledOrUnscaledTimeBySetting) {
    struct Case {
        bool unscaled;
        float expectedSecs;
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 10.0f / 64.0f}}) {
        SCOPED_TRACE(c.unscaled);
        // A time scale of 0 holds scaled time still while frames go on and unscaled time gains
        // 1/64 s in each. Ten frames therefore give 0 s or 10/64 s of play.
        world.time.timeScale = 0.0f;
        RecordingTweener* t = Make();
        t->SetUseUnscaledTime(c.unscaled);
        t->PlayForward();
        world.RunFrames(10);
        EXPECT_FLOAT_EQ(t->Secs(), c.expectedSecs);
        EXPECT_FLOAT_EQ(t->DeltaTime(), c.unscaled ? STEP : 0.0f);
    }
}

TEST_F(TweenerTest, EnablingSnapsByResetOnEnable) {
    struct Case {
        Tweener::ResetOnEnableType reset;
        bool reverse;
        float expected;  // the value the snap applies; -1 for none
    };
    // Beginning is paired with a reverse pass and End with a forward one, so a snap that merely
    // followed the direction would fail both. Automatic does follow it: the value that the pass
    // starts with, 0 forward and 1 in reverse.
    const Case cases[] = {
        {Tweener::ResetOnEnableType::None, false, -1.0f},
        {Tweener::ResetOnEnableType::Beginning, true, 0.0f},
        {Tweener::ResetOnEnableType::End, false, 1.0f},
        {Tweener::ResetOnEnableType::Automatic, false, 0.0f},
        {Tweener::ResetOnEnableType::Automatic, true, 1.0f},
    };
    for (const Case& c : cases) {
        // The two Automatic cases share a reset value; the added direction bit keeps their traces
        // apart.
        SCOPED_TRACE(static_cast<int>(c.reset) * 10 + c.reverse);
        RecordingTweener* t = Make([&](RecordingTweener& r) { r.resetOnEnable = c.reset; });
        t->Play(c.reverse);
        // Leaves the tweener in the middle of a pass, at 20/64 s, so a snap to either end is a
        // visible change.
        world.RunFrames(20);
        t->SetEnabled(false);
        // Cleared while disabled, so what is recorded next comes from the enabling itself.
        t->values.clear();
        t->SetEnabled(true);  // from outside
        if (c.expected < 0.0f) {
            EXPECT_TRUE(t->values.empty());
        } else {
            ASSERT_EQ(t->values.size(), 1u);
            EXPECT_FLOAT_EQ(t->values[0], c.expected);
        }
    }
}

TEST_F(TweenerTest, AReversePlayOnADisabledTweenerRunsInReverseWhateverTheSnap) {
    for (auto reset : {Tweener::ResetOnEnableType::Beginning, Tweener::ResetOnEnableType::End,
                       Tweener::ResetOnEnableType::Automatic}) {
        SCOPED_TRACE(static_cast<int>(reset));
        // An idle tweener is disabled, so the play call below also enables it and meets the reset
        // setting. A snap to the beginning would turn it forward; the requested direction has to
        // win over that.
        RecordingTweener* t = Make([&](RecordingTweener& r) { r.resetOnEnable = reset; });
        bool done = false;
        t->PlayReverse([&] { done = true; });
        EXPECT_TRUE(t->Reverse());
        EXPECT_FLOAT_EQ(t->Last(), 1.0f);  // the pass's first value: the curve's end
        world.RunFrames(32);
        EXPECT_NEAR(t->Last(), 0.5f, 1e-5f);
        world.RunFrames(32);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(t->Last(), 0.0f);
    }
}

TEST_F(TweenerTest, PlayOnAwakeRunsFromTheNextLatePassWithoutApplyingAtCreation) {
    RecordingTweener* t = Make([](RecordingTweener& r) { r.playOnAwake = true; });
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_TRUE(t->IsEnabled());
    EXPECT_TRUE(t->values.empty());
    // PlayForward() would have recorded 0 inside the call. Play at creation applies nothing, so
    // the first recorded value is that of one elapsed frame.
    world.Step();
    ASSERT_EQ(t->values.size(), 1u);
    EXPECT_NEAR(t->values[0], 1.0f / 64.0f, 1e-6f);
    // With the step above this makes 64 frames, the full default second.
    world.RunFrames(63);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(TweenerTest, PlayOnAwakeSetterPlaysOrStopsOnceCreated) {
    RecordingTweener* t = Make();
    int calls = 0;
    t->PlayForward([&] { ++calls; });
    world.RunFrames(3);
    // On a created tweener the setter acts at once: false stops the running pass without its
    // callback, and true starts a new pass from 0.
    t->PlayOnAwake(false);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(calls, 0);
    t->PlayOnAwake(true);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_FLOAT_EQ(t->Secs(), 0.0f);
    // Long enough for the new pass to end. The count stays 0, so the callback of the earlier pass
    // was not carried over.
    world.RunFrames(64);
    EXPECT_EQ(calls, 0);  // played without a callback
    EXPECT_TRUE(t->playOnAwake);
}

TEST_F(TweenerTest, ANonPositiveDurationOrFrameRateGivesFiniteValues) {
    RecordingTweener* t = Make([](RecordingTweener& r) {
        // The time scale is curve length over duration, so a duration of 0 used as it stands would
        // make it infinite. The pass has to end in its first frame on the curve's end value
        // instead.
        r.durationSecs = 0.0f;
        r.overrideFrameRate = true;
        r.frameRate = 0.0f;
    });
    bool done = false;
    t->PlayForward([&] { done = true; });
    world.Step();
    EXPECT_TRUE(done);
    // isfinite() rejects NaN as well as both infinities.
    for (float v : t->values) EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(t->Last(), 1.0f);
}

// --- TransformTweener ------------------------------------------------------------

class TransformTweenerTest : public TweenerTest {
protected:
    // Makes an object that serves as a pose, with its angles in degrees. The world owns it, so the
    // reference holds until the object is destroyed.
    Engine::Transform& Pose(const char* name, Vector3 position, Vector3 euler, Vector3 scale = Vector3(1.0f)) {
        SceneObject* o = world.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        o->GetTransform().SetLocalScale(scale);
        return o->GetTransform();
    }
    // The curve is 0.5 throughout, so whichever value is applied, the first one in the play call
    // included, lies half way between the poses. Position and rotation matching stay at their
    // defaults.
    TransformTweener* MakeBetween(Engine::Transform& from, Engine::Transform& to, bool scale = false) {
        return Make<TransformTweener>([&](TransformTweener& t) {
            t.from = &from;
            t.to = &to;
            t.matchScale = scale;
            t.animationCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
        });
    }
};

TEST_F(TransformTweenerTest, BlendsPositionRotationTheShortWayAndScale) {
    Engine::Transform& from = Pose("From", Vector3(0, 0, 0), Vector3(0, 350, 0), Vector3(1, 1, 1));
    Engine::Transform& to = Pose("To", Vector3(10, 2, 0), Vector3(0, 10, 0), Vector3(3, 1, 1));
    TransformTweener* t = MakeBetween(from, to, true);
    // With no target set, the tweener moves its own transform.
    EXPECT_EQ(t->Target(), &t->GetTransform());
    EXPECT_EQ(t->OriginalFrom(), &from);
    t->PlayForward();
    const Engine::Transform& moved = t->GetTransform();
    // Half way is (0 + 10) / 2 = 5 and (0 + 2) / 2 = 1; the scale below is (1 + 3) / 2 = 2.
    EXPECT_NEAR(glm::distance(moved.Position(), Vector3(5, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(Engine::Math::Angle(moved.Rotation(), Engine::IdentityRotation()), 0.0f, 0.01f);  // through 0, not 180
    EXPECT_NEAR(glm::distance(moved.LocalScale(), Vector3(2, 1, 1)), 0.0f, 1e-5f);
}

TEST_F(TransformTweenerTest, MatchFlagsChooseWhatFollows) {
    Engine::Transform& from = Pose("From", Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(1));
    Engine::Transform& to = Pose("To", Vector3(4, 0, 0), Vector3(0, 90, 0), Vector3(5));
    TransformTweener* t = Make<TransformTweener>([&](TransformTweener& tw) {
        tw.from = &from;
        tw.to = &to;
        tw.matchPosition = false;
        // A constant 1 applies the end pose in full, so a followed channel equals it and one left
        // out keeps its own value.
        tw.animationCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    });
    // Far from both poses, so a position written despite the flag would show.
    t->GetTransform().SetPosition(Vector3(7, 7, 7));
    t->PlayForward();
    EXPECT_EQ(t->GetTransform().Position(), Vector3(7, 7, 7));
    EXPECT_NEAR(t->GetTransform().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(t->GetTransform().LocalScale(), Vector3(1));  // matchScale is off by default
}

TEST_F(TransformTweenerTest, FixedEulerTurnsEachAxisTheShortWay) {
    struct Case {
        float fromY, toY, expectFrom, expectTo;
    };
    // When two angles are 180 or more apart, the larger one is lowered by 360. For 350 and 10 that
    // is the start, for 10 and 190 the end. 200 and 350 are 150 apart, so both stay as they are,
    // even though they lie above 180.
    const Case cases[] = {
        {350, 10, -10, 10},
        {10, 190, 10, -170},  // exactly 180 apart
        {10, 100, 10, 100},
        {200, 350, 200, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromY << " -> " << c.toY);
        Engine::Transform& from = Pose("From", Vector3(0), Vector3(0, c.fromY, 0));
        Engine::Transform& to = Pose("To", Vector3(0), Vector3(0, c.toY, 0));
        TransformTweener* t = MakeBetween(from, to);
        // FixedEuler() writes its results into these two.
        Vector3 f(0.0f), g(0.0f);
        t->FixedEuler(f, g);
        EXPECT_NEAR(f.y, c.expectFrom, 0.01f);
        EXPECT_NEAR(g.y, c.expectTo, 0.01f);
    }
}

TEST_F(TransformTweenerTest, MissingPosesApplyNothing) {
    Engine::Transform& from = Pose("From", Vector3(0), Vector3(0));
    Engine::Transform& to = Pose("To", Vector3(10, 0, 0), Vector3(0));
    TransformTweener* t = MakeBetween(from, to);
    t->GetTransform().SetPosition(Vector3(1, 2, 3));
    world.Destroy(&to.Owner());
    world.Step();  // the pose is gone at the end of the frame
    // Play is accepted although one pose is gone; the values are then applied to nothing, and the
    // position set above stays.
    t->PlayForward();
    world.Step();
    EXPECT_EQ(t->GetTransform().Position(), Vector3(1, 2, 3));

    Engine::Transform& other = Pose("Other", Vector3(10, 0, 0), Vector3(0));
    t->SetFromToValues(&from, &other);  // used by the next applied value
    EXPECT_EQ(t->GetTransform().Position(), Vector3(1, 2, 3));
    // The pass is still running, one frame after it began, so this frame picks up the new poses
    // and places the object half way between x = 0 and x = 10.
    world.Step();
    EXPECT_NEAR(glm::distance(t->GetTransform().Position(), Vector3(5, 0, 0)), 0.0f, 1e-5f);
    // SetFromToValues() changes the poses in use, not the remembered ones. This one still refers
    // to the destroyed object and so reads as null.
    EXPECT_EQ(t->OriginalTo(), nullptr);  // the pose of creation is gone
}

} // namespace
