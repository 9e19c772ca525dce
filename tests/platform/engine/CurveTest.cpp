/*
 * Checks how a curve of timed keys is evaluated and how its key list is kept in order. The table
 * covers interpolation between keys, holding beyond both ends, steps made by infinite tangents,
 * and empty or single-key curves. The other tests edit one curve step by step, so each expectation
 * there depends on the edits before it, and then check the keys the factories produce.
 */
#include "platform/engine/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct EvalCase {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(AnimationCurve, EvaluateTable)
{
    // Leaves and arrives with slope 1 over one unit of time, so the cubic becomes the line value =
    // time.
    const AnimationCurve rise({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)});
    // Interpolation is cubic Hermite. Smoothstep at 0.25 gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625. In the scaled-tangent case the halfway weight of the left slope is 0.125, times
    // slope 1 and interval 2, which gives 0.25.
    const EvalCase cases[] = {
        {"empty curve reads 0", AnimationCurve(), 0.5f, 0.0f},
        {"single key everywhere", AnimationCurve({Keyframe(2, 7)}), -5.0f, 7.0f},
        {"single key after", AnimationCurve({Keyframe(2, 7)}), 50.0f, 7.0f},
        {"straight rise midpoint", rise, 0.5f, 0.5f},
        {"straight rise quarter", rise, 0.25f, 0.25f},
        {"held before the first key", rise, -3.0f, 0.0f},
        {"held after the last key", rise, 3.0f, 1.0f},
        {"exactly the last key", rise, 1.0f, 1.0f},
        {"linear factory over a wider interval", AnimationCurve::Linear(0, 10, 2, 20), 1.0f, 15.0f},
        {"linear factory quarter", AnimationCurve::Linear(0, 10, 2, 20), 0.5f, 12.5f},
        {"ease in-out is smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.3f, 4.0f},
        // Slopes are per unit time, so they are scaled by the 2-unit interval.
        {"tangent scaled by interval", AnimationCurve({Keyframe(0, 0, 0, 1), Keyframe(2, 0, 0, 0)}), 1.0f, 0.25f},
        {"step out of the left key", AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5)}), 0.99f, 1.0f},
        {"step into the right key", AnimationCurve({Keyframe(0, 1), Keyframe(1, 5, kInf, 0)}), 0.5f, 1.0f},
        {"step reaches the right value at its time", AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 5)}), 1.0f,
         5.0f},
        {"keys given out of order", AnimationCurve({Keyframe(1, 10), Keyframe(0, 0)}), 0.0f, 0.0f},
        {"three keys, second segment", AnimationCurve({Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 10)}), 2.0f,
         10.0f},
        {"a NaN time reads the first value", rise, std::nanf(""), 0.0f},
    };
    for (const EvalCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, KeysStayOrderedAndUnique)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.Length(), 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // AddKey returns the index where the key lands: time 0 goes in front of time 1, then 0.5 goes
    // between them at index 1.
    EXPECT_EQ(curve.AddKey(Keyframe(0.0f, 0.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 5.0f)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 99.0f)), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.AddKey(Keyframe(std::nanf(""), 1.0f)), -1);
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].value, 5.0f);
    EXPECT_EQ(curve.Length(), 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-6f);

    // Index 2 is the key at time 1, so the last key left is the one at 0.5.
    curve.RemoveKey(2);
    curve.RemoveKey(7); // out of range: ignored
    EXPECT_EQ(curve.Length(), 0.5f);

    curve.SetKeys({Keyframe(3, 1), Keyframe(kInf, 2), Keyframe(2, 0)});
    ASSERT_EQ(curve.keys().size(), 2u) << "a key at an infinite time is dropped";
    EXPECT_EQ(curve.keys()[0].time, 2.0f);
    // Length is the time of the last key, not the span between keys: keys at 2 and 3 give 3, not
    // 1.
    EXPECT_EQ(curve.Length(), 3.0f);
}

TEST(AnimationCurve, FactoriesWithEqualTimesGiveOneKey)
{
    // With both times at 1 there is no interval to divide by; the first value, 3, is kept and 9 is
    // dropped.
    const AnimationCurve linear = AnimationCurve::Linear(1, 3, 1, 9);
    ASSERT_EQ(linear.keys().size(), 1u);
    EXPECT_EQ(linear.Evaluate(5), 3.0f);
    EXPECT_EQ(AnimationCurve::EaseInOut(2, 4, 2, 8).keys().size(), 1u);
    // Both tangents are the slope of the line: (2 - 0) / (4 - 0) = 0.5.
    const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 4, 2);
    ASSERT_EQ(ramp.keys().size(), 2u);
    EXPECT_EQ(ramp.keys()[0].outTangent, 0.5f);
    EXPECT_EQ(ramp.keys()[1].inTangent, 0.5f);
}

} // namespace
