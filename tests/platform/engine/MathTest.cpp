/*
 * Checks the engine's math helpers against tables of worked cases, covering scalars, Euler angles,
 * look rotations, rotation arithmetic and vectors. Some tables hold inputs that the loop feeds to
 * the function; others hold results already computed as the table is built, with a label for the
 * failure message. Near and SameRotation do the tolerant comparisons and report the values or the
 * angle on failure. Much of the coverage lies at the edges: zero vectors, opposite directions,
 * straight up and down, and wrap-around at 360 degrees.
 */
#include "platform/engine/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Engine;
namespace M = Engine::Math;

// The axes that the expected values are written in: x right, y up, z forward.
const Vector3 kRight(1, 0, 0);
const Vector3 kUp(0, 1, 0);
const Vector3 kForward(0, 0, 1);

bool Finite(const Quaternion& q)
{
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    // The tolerance is a distance, not a share of the length. A NaN in either vector makes the
    // comparison false and so counts as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Same rotation (q and -q count as equal).
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 0.01f)
{
    // Tested first so that a NaN fails with its own message and does not depend on how the angle
    // function treats it.
    if (!Finite(actual)) return ::testing::AssertionFailure() << "non-finite quaternion";
    const float angle = M::Angle(actual, expected);
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// ---- scalars -------------------------------------------------------------------

struct ApproxCase {
    float a, b;
    bool expected;
};

TEST(MathScalar, ApproximatelyUsesRelativeToleranceWithADenormalFloor)
{
    // The large values place the relative limit between 5e-7 and 2e-6: 0.5 apart at 1e6 passes, 2
    // apart does not. Near zero a relative limit shrinks to nothing, so a fixed floor takes over:
    // 7 Epsilon passes, 8 does not, and 1e-30 is far above it.
    const ApproxCase cases[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.00001f, false},
        {0.0f, 0.0f, true},
        {0.0f, M::Epsilon * 7.0f, true},
        {0.0f, M::Epsilon * 8.0f, false},
        {0.0f, -M::Epsilon * 7.0f, true},
        {0.0f, 1e-30f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {1e30f, 1.0000005e30f, true},
        {1e30f, 1.000002e30f, false},
        {-1.0f, 1.0f, false},
    };
    for (const ApproxCase& c : cases) {
        EXPECT_EQ(M::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer, so the tolerance cannot depend on
        // just one of them.
        EXPECT_EQ(M::Approximately(c.b, c.a), c.expected) << "symmetric: " << c.b << " vs " << c.a;
    }
}

// The actual value is computed while the table is being built; the loop only compares it and
// prints the label.
struct ScalarCase {
    const char* what;
    float actual;
    float expected;
};

TEST(MathScalar, ClampLerpMoveRepeatAndDeltaAngle)
{
    // With its limits reversed, Clamp(-1, 2, 1) tests the minimum first and returns 2, where
    // applying the maximum last would give 1. DeltaAngle keeps its result above -180 and up to
    // +180: 10 to 350 is 340, less a full turn, so -20, while a turn of exactly half stays +180.
    // InverseLerp of equal ends would divide by zero and gives 0 instead.
    const ScalarCase cases[] = {
        {"Clamp01 below", M::Clamp01(-0.5f), 0.0f},
        {"Clamp01 above", M::Clamp01(1.5f), 1.0f},
        {"Clamp reversed range picks min first", M::Clamp(-1.0f, 2.0f, 1.0f), 2.0f},
        {"Lerp clamps past 1", M::Lerp(10.0f, 20.0f, 2.0f), 20.0f},
        {"Lerp clamps below 0", M::Lerp(10.0f, 20.0f, -1.0f), 10.0f},
        {"LerpUnclamped extrapolates", M::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f},
        {"InverseLerp", M::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f},
        {"InverseLerp clamps", M::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f},
        {"InverseLerp of equal ends", M::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f},
        {"MoveTowards steps", M::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f},
        {"MoveTowards steps down", M::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f},
        {"MoveTowards never overshoots", M::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f},
        {"Repeat positive", M::Repeat(370.0f, 360.0f), 10.0f},
        {"Repeat negative", M::Repeat(-10.0f, 360.0f), 350.0f},
        {"Repeat tiny negative stays below length", M::Repeat(-1e-6f, 360.0f), 0.0f},
        {"Repeat of zero length", M::Repeat(5.0f, 0.0f), 0.0f},
        {"DeltaAngle across 0", M::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle backwards", M::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle half turn is +180", M::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle many turns", M::DeltaAngle(0.0f, 725.0f), 5.0f},
    };
    for (const ScalarCase& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
    // In float, 360 minus a millionth rounds to exactly 360, so simply adding the length to a
    // small negative value would return the length itself. Callers can rely on the result staying
    // strictly below it.
    EXPECT_LT(M::Repeat(-1e-6f, 360.0f), 360.0f);
}

// ---- Euler angles --------------------------------------------------------------

TEST(MathEuler, PositiveTurnsFollowTheLeftHandedConvention)
{
    EXPECT_TRUE(Near(M::Euler(0, 90, 0) * kForward, kRight)) << "+90 about up turns right";
    EXPECT_TRUE(Near(M::Euler(90, 0, 0) * kForward, -kUp)) << "+90 about x pitches down";
    EXPECT_TRUE(Near(M::Euler(0, 0, 90) * kRight, kUp));
    EXPECT_TRUE(Near(M::AngleAxis(90, kUp) * kForward, kRight));
    // z first, then x, then y.
    EXPECT_TRUE(SameRotation(M::Euler(30, 40, 50),
                             M::AngleAxis(40, kUp) * M::AngleAxis(30, kRight) * M::AngleAxis(50, kForward)));
}

// Both are in degrees. The expected angles are the canonical reading, which may differ from the
// input while standing for the same rotation.
struct EulerCase {
    Vector3 in;
    Vector3 expected;
};

TEST(MathEuler, EulerAnglesReadsBackCanonicalDegrees)
{
    // Readings lie from 0 up to 360, so a pitch of -30 comes back as 330. A pitch of 120 becomes
    // 180 - 120 = 60 with yaw and roll each turned by 180. At the poles yaw and roll act about the
    // same line, so all of the turn goes into yaw and roll reads 0: looking down, 30 - 20 = 10;
    // looking up, 30 + 20 = 50.
    const EulerCase cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{360, 720, -360}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{45, 359.5f, 0}, {45, 359.5f, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch past vertical flips yaw and roll
        {{90, 30, 0}, {90, 30, 0}},     // looking straight down
        {{90, 30, 20}, {90, 10, 0}},    // straight down: only y - z is defined
        {{-90, 30, 20}, {270, 50, 0}},  // straight up: only y + z is defined
        {{270, 0, 0}, {270, 0, 0}},
        {{90, 0, 90}, {90, 270, 0}},
    };
    for (const EulerCase& c : cases) {
        const Quaternion q = M::Euler(c.in);
        const Vector3 e = M::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            // Compare on the circle so 359.9999 and 0 are the same reading.
            EXPECT_NEAR(M::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f)
                << "axis " << i << " of (" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read " << e[i];
        }
        // The angles read back must also rebuild the rotation, which catches a triple that looks
        // plausible but belongs to another one.
        EXPECT_TRUE(SameRotation(M::Euler(e), q));
    }
}

TEST(MathEuler, RoundTripHoldsAcrossTheSphereWithAnglesInRange)
{
    // Includes every multiple of 90, where the naive formulas divide by zero.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -360; y <= 360; y += 45)
            for (float z = -180; z <= 180; z += 30) {
                // The steps of 22.5, 45 and 30 are exact in float, so the loops hit the multiples
                // of 90 and their end values precisely.
                const Quaternion q = M::Euler(x, y, z);
                const Vector3 e = M::EulerAngles(q);
                for (int i = 0; i < 3; ++i) {
                    // ASSERT ends the test at the first bad angle, where EXPECT could repeat the
                    // failure for thousands of combinations.
                    ASSERT_TRUE(std::isfinite(e[i]));
                    ASSERT_GE(e[i], 0.0f);
                    // The upper bound is strict: a tiny negative angle wrapped by adding 360 can
                    // round to 360 itself, which must read as 0.
                    ASSERT_LT(e[i], 360.0f);
                }
                // Rotations are compared, not angles, because several triples describe the same
                // one. The tolerance is twice the default to leave room for rounding in the double
                // conversion.
                ASSERT_TRUE(SameRotation(M::Euler(e), q, 0.02f)) << x << " " << y << " " << z;
            }
}

// ---- look rotation -------------------------------------------------------------

struct LookCase {
    const char* what;
    Vector3 forward;
    Vector3 up;
    // Compared as a rotation, so the sign of the quaternion does not matter.
    Quaternion expected;
};

TEST(MathRotation, LookRotationMapsForwardAndKeepsUp)
{
    // With forward along z and up along x, the roll has to carry y onto x, which is 270 degrees
    // about z. A zero forward gives no direction and yields no rotation. Where forward lies along
    // up, or up is zero, the up vector cannot fix the roll; the expected values then show a plain
    // pitch or yaw with no added roll.
    const LookCase cases[] = {
        {"forward", kForward, kUp, IdentityRotation()},
        {"right", kRight, kUp, M::Euler(0, 90, 0)},
        {"left", -kRight, kUp, M::Euler(0, 270, 0)},
        {"back", -kForward, kUp, M::Euler(0, 180, 0)},
        {"unnormalised", Vector3(0, 0, 5), kUp, IdentityRotation()},
        {"rolled up", kForward, kRight, M::Euler(0, 0, 270)},
        {"zero forward", Vector3(0), kUp, IdentityRotation()},
        // Forward along up: the shortest turn from +z.
        {"straight up", kUp, kUp, M::Euler(270, 0, 0)},
        {"straight down", -kUp, kUp, M::Euler(90, 0, 0)},
        {"along zero up", kRight, Vector3(0), M::Euler(0, 90, 0)},
        {"back along forward up", -kForward, kForward, M::Euler(0, 180, 0)},
    };
    for (const LookCase& c : cases) {
        const Quaternion q = M::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, c.expected)) << c.what;
        // Normalising a zero vector would divide by zero, so that case is checked by its rotation
        // alone.
        if (glm::length(c.forward) > 0) {
            EXPECT_TRUE(Near(M::Forward(q), glm::normalize(c.forward))) << c.what;
        }
    }
}

TEST(MathRotation, LookRotationTiltsUpTowardsTheGivenUp)
{
    // The two directions are deliberately not at right angles, so the rotated up cannot equal the
    // given one and can only lean towards it.
    const Vector3 forward = glm::normalize(Vector3(1, 2, 3));
    const Vector3 up = glm::normalize(Vector3(0.3f, 1, -0.2f));
    const Quaternion q = M::LookRotation(forward, up);
    EXPECT_TRUE(Near(M::Forward(q), forward));
    EXPECT_NEAR(M::Dot(M::Right(q), up), 0.0f, 1e-5f) << "up lies in the plane of forward and the rotated up";
    // The check on the right axis would also pass with the view rolled upside down; the sign here
    // rules that out.
    EXPECT_GT(M::Dot(M::Up(q), up), 0.0f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
}

// ---- rotation arithmetic ---------------------------------------------------------

struct QuatAngleCase {
    Quaternion a, b;
    float expected;
};

TEST(MathRotation, AngleBetweenRotations)
{
    // Yaws of 10 and 350 are 20 apart, not 340, as the shorter way counts. The pair 0.01 apart
    // guards precision: the cosine of so small an angle rounds to 1 in float, so an arccosine
    // would return 0, and the tolerance of 0.002 is tight enough to notice.
    const QuatAngleCase cases[] = {
        {IdentityRotation(), M::Euler(0, 90, 0), 90},
        {IdentityRotation(), -IdentityRotation(), 0},  // the same rotation
        {M::Euler(0, 10, 0), M::Euler(0, 350, 0), 20},
        {IdentityRotation(), M::Euler(180, 0, 0), 180},
        {M::Euler(0, 0.01f, 0), M::Euler(0, 0.02f, 0), 0.01f},
        {M::Euler(10, 20, 30), M::Euler(10, 20, 30), 0},
    };
    for (const QuatAngleCase& c : cases) EXPECT_NEAR(M::Angle(c.a, c.b), c.expected, 2e-3f);
}

TEST(MathRotation, InterpolationClampsAndTakesTheShortArc)
{
    const Quaternion a = IdentityRotation();
    const Quaternion b = M::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(M::Slerp(a, b, 0.5f), M::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(M::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(M::Slerp(a, b, -1.0f), a));
    // Without the clamp, t = 2 carries on past the end: twice 90 is 180.
    EXPECT_TRUE(SameRotation(M::SlerpUnclamped(a, b, 2.0f), M::Euler(0, 180, 0)));
    // -b is the same rotation; the path must not go the long way round.
    EXPECT_TRUE(SameRotation(M::Slerp(a, -b, 0.5f), M::Euler(0, 45, 0)));
    // Halfway along, a normalised straight blend meets the arc exactly, so 45 degrees holds here;
    // at other values of t the two would part.
    EXPECT_TRUE(SameRotation(M::Lerp(a, -b, 0.5f), M::Euler(0, 45, 0)));
    // The plain average of these two quaternions is only about 0.92 long, so this shows that the
    // result is normalised.
    EXPECT_NEAR(glm::length(M::Lerp(a, b, 0.5f)), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(M::Lerp(a, b, 5.0f), b));
}

TEST(MathRotation, RotateTowardsStepsWithoutOvershoot)
{
    const Quaternion from = IdentityRotation();
    const Quaternion to = M::Euler(0, 90, 0);
    // The step for quaternions is in degrees, unlike the vector version tested further down, which
    // takes radians.
    EXPECT_TRUE(SameRotation(M::RotateTowards(from, to, 30), M::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(M::RotateTowards(from, to, 500), to));
    // A negative step turns away from the target: 30 degrees back from 0 is 330.
    EXPECT_TRUE(SameRotation(M::RotateTowards(from, to, -30), M::Euler(0, 330, 0)));
    EXPECT_NEAR(M::Angle(M::RotateTowards(from, to, -500), to), 180.0f, 1e-3f) << "away stops at the opposite";
}

TEST(MathRotation, FromToInverseAndNormalizeNeverGiveNaN)
{
    // The target is four units long; only the directions may matter.
    EXPECT_TRUE(SameRotation(M::FromToRotation(kForward, kRight * 4.0f), M::Euler(0, 90, 0)));
    // Opposite: a half turn about up, so right ends up left.
    const Quaternion flip = M::FromToRotation(kForward, -kForward);
    // Many half turns take forward to back, and a check of forward alone would accept them all. Up
    // staying in place and right becoming left leave only the turn about up.
    EXPECT_TRUE(Near(flip * kForward, -kForward));
    EXPECT_TRUE(Near(flip * kRight, -kRight));
    EXPECT_TRUE(Near(flip * kUp, kUp));
    EXPECT_TRUE(SameRotation(M::FromToRotation(Vector3(0), kRight), IdentityRotation()));

    const Quaternion q = M::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(M::Inverse(q) * q, IdentityRotation()));
    // Has no direction and a length of zero, so a plain inverse or normalisation would divide by
    // zero. SameRotation rejects anything not finite, so these checks catch a NaN as well as a
    // wrong rotation.
    const Quaternion zero(0, 0, 0, 0);
    EXPECT_TRUE(SameRotation(M::Inverse(zero), IdentityRotation()));
    EXPECT_TRUE(SameRotation(M::Normalize(zero), IdentityRotation()));
    EXPECT_NEAR(glm::length(M::Normalize(q * 3.0f)), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(M::AngleAxis(45, Vector3(0)), IdentityRotation()));
}

// ---- vectors -----------------------------------------------------------------

struct VecAngleCase {
    // One pair serves both functions: the first expected angle has no sign, the second is signed
    // by the turn about up, both in degrees.
    Vector3 a, b;
    float unsignedDegrees;
    float signedAboutUp;
};

TEST(MathVector, AngleAndSignedAngle)
{
    // Forward to right is a positive turn about up and the reverse a negative one. When the turn's
    // axis has no part along up, as for opposite vectors or the tilt from x towards y, the sign is
    // positive. That tilt is 1e-4 radians, or 0.0057296 degrees, which an arccosine in float would
    // flatten to 0. A vector as short as 1e-9 counts as having no direction.
    const VecAngleCase cases[] = {
        {kForward, kRight, 90, 90},
        {kRight, kForward, 90, -90},
        {kForward, -kForward, 180, 180},
        {kForward, kForward * 3.0f, 0, 0},
        {Vector3(0), kForward, 0, 0},
        {kForward, Vector3(1e-9f, 0, 0), 0, 0},
        {Vector3(1, 0, 0), Vector3(1, 1e-4f, 0), 0.0057296f, 0.0057296f},  // small angles stay exact
        {kForward, Vector3(1, 0, 1), 45, 45},
    };
    for (const VecAngleCase& c : cases) {
        EXPECT_NEAR(M::Angle(c.a, c.b), c.unsignedDegrees, 1e-4f);
        EXPECT_NEAR(M::SignedAngle(c.a, c.b, kUp), c.signedAboutUp, 1e-4f);
    }
}

// The result is worked out as the table is built, so the label is what tells a failing row apart.
struct VecCase {
    const char* what;
    Vector3 actual;
    Vector3 expected;
};

TEST(MathVector, SlerpRotateTowardsAndHelpers)
{
    // Halfway from length 1 to length 3 is 2, and two units at 45 degrees have x and z equal to
    // the square root of 2.
    const float r2 = std::sqrt(2.0f);
    // RotateTowards for vectors takes radians and a separate limit on the change of length: a
    // quarter of PI turns forward by 45 degrees, and 1 lets the length grow from 1 to 2. A large
    // negative angle stops opposite the target, and a length limit of 0 keeps the length at 1.
    // From a zero vector there is nothing to turn, so only the length moves. Project and
    // ProjectOnPlane use just the direction of the axis, so its factors of 2 and 7 change nothing.
    const VecCase cases[] = {
        {"slerp turns and lerps length", M::Slerp(kForward, kRight * 3.0f, 0.5f), Vector3(r2, 0, r2)},
        {"slerp clamps", M::Slerp(kForward, kRight * 3.0f, 4.0f), kRight * 3.0f},
        {"slerp clamps below", M::Slerp(kForward, kRight * 3.0f, -4.0f), kForward},
        {"slerp opposite turns about up", M::Slerp(kForward, -kForward, 0.5f), kRight},
        {"slerp opposite along x turns about forward", M::Slerp(kRight, -kRight, 0.5f), kUp},
        {"slerp from zero lerps", M::Slerp(Vector3(0), kForward * 2.0f, 0.5f), kForward},
        {"rotate towards limits angle and length", M::RotateTowards(kForward, kRight * 3.0f, M::PI / 4, 1.0f),
         Vector3(r2 / 2, 0, r2 / 2) * 2.0f},
        {"rotate towards arrives", M::RotateTowards(kForward, kRight * 3.0f, 10.0f, 10.0f), kRight * 3.0f},
        {"rotate towards away stops opposite", M::RotateTowards(kForward, kRight, -10.0f, 0.0f), -kRight},
        {"rotate towards from zero moves", M::RotateTowards(Vector3(0), kForward * 5.0f, 1.0f, 2.0f), kForward * 2.0f},
        {"move towards", M::MoveTowards(Vector3(0), Vector3(10, 0, 0), 4.0f), Vector3(4, 0, 0)},
        {"move towards arrives", M::MoveTowards(Vector3(0), Vector3(1, 0, 0), 4.0f), Vector3(1, 0, 0)},
        {"normalize", M::Normalize(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)},
        {"normalize of tiny is zero", M::Normalize(Vector3(1e-6f, 0, 0)), Vector3(0)},
        {"project", M::Project(Vector3(3, 4, 5), kUp * 2.0f), Vector3(0, 4, 0)},
        {"project on zero", M::Project(Vector3(3, 4, 5), Vector3(0)), Vector3(0)},
        {"project on plane", M::ProjectOnPlane(Vector3(3, 4, 5), kUp * 7.0f), Vector3(3, 0, 5)},
        {"lerp clamps", M::Lerp(Vector3(0), Vector3(2), 3.0f), Vector3(2)},
        {"rotated axes", M::Up(M::Euler(0, 0, 90)), -kRight},
    };
    for (const VecCase& c : cases) EXPECT_TRUE(Near(c.actual, c.expected)) << c.what;
    // The difference is (3, 4, 0), which has length 5.
    EXPECT_FLOAT_EQ(M::Distance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
    EXPECT_FLOAT_EQ(M::SqrMagnitude(Vector3(1, 2, 3)), 14.0f);
    const Color c = M::ColorLerp(Color(0, 0, 0, 1), Color(1, 0.5f, 0, 0), 2.0f);
    // Compared exactly: t = 2 is clamped to 1, which must give the end colour itself, alpha
    // included.
    EXPECT_EQ(c, Color(1, 0.5f, 0, 0));
}

} // namespace
