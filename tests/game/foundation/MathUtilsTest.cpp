/*
 * Checks the vector helpers for plane angles, quadratic Bezier points, line and plane
 * intersection, and sampled splines against values worked out by hand. Beside the ordinary results
 * it fixes what degenerate input gives: a usable, finite value, together with a set number of
 * errors or warnings on the console. The fixture captures that console for each test, and
 * table-driven tests clear it between cases when they count messages.
 */
#include "game/foundation/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Math.h"
#include "tests/game/foundation/GameDataTestSupport.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR::Morv;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

using TestSupport::ExpectNear;

// An empty list passes, so callers check the number of points separately.
bool AllFinite(const std::vector<Vector3>& points) {
    for (const Vector3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

class MathUtilsTest : public GameDataTest::WorldTest {};

// --- plane angle ----------------------------------------------------------------------

TEST_F(MathUtilsTest, PlaneAngleIsSignedByTheSideOfTheNormal) {
    const Vector3 a(1, 0, 0), b(0, 0, 1);  // cross(a, b) points down (-y)
    struct Case {
        const char* label;
        Vector3 a, b, c;
        float expected;
    };
    // The angle is measured from the plane up to c, positive on the side of cross(a, b). For c =
    // (0, -1, 1) the part along the normal equals the part in the plane, hence 45. The length of c
    // doesn't matter: (0, 3, 0) gives a plain -90.
    const Case cases[] = {
        {"in the plane", a, b, {1, 0, 1}, 0.0f},
        {"along the normal", a, b, {0, -1, 0}, 90.0f},
        {"against the normal", a, b, {0, 3, 0}, -90.0f},
        {"half way up the normal's side", a, b, {0, -1, 1}, 45.0f},
        {"order of a and b flips the normal", b, a, {0, -1, 0}, -90.0f},
        {"parallel a and b span no plane", a, a * 2.0f, {0, 1, 0}, 0.0f},
        {"zero c", a, b, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(MathUtils::AngleBetweenPlaneAndVector(c.a, c.b, c.c), c.expected, 1e-3f) << c.label;
    // Parallel vectors and a zero c count as ordinary input: the answer is 0 with no message.
    EXPECT_EQ(Lines(), 0);
}

// --- Bezier ----------------------------------------------------------------------------------

TEST_F(MathUtilsTest, BezierRunsFromTheFirstToTheLastPointAndExtrapolates) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, giving (1, 1, 0): the curve doesn't touch p1.
    // At t = 2 they are 1, -4 and 4, giving (4, -8, 0), so t must not be clamped.
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 0);
    ExpectNear(MathUtils::GetPositionOnBezierCurve(p0, p1, p2, 0.0f), p0);
    ExpectNear(MathUtils::GetPositionOnBezierCurve(p0, p1, p2, 1.0f), p2);
    ExpectNear(MathUtils::GetPositionOnBezierCurve(p0, p1, p2, 0.5f), {1, 1, 0});
    // Beyond 1 the parabola goes on: (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2 at t = 2.
    ExpectNear(MathUtils::GetPositionOnBezierCurve(p0, p1, p2, 2.0f), {4, -8, 0});
}

// --- line and plane --------------------------------------------------------------------------

TEST_F(MathUtilsTest, TheWholeLineMeetsThePlane) {
    const Vector3 up(0, 2, 0), onPlane(5, 1, 5);  // the plane y = 1, normal not unit
    struct Case {
        const char* label;
        Vector3 from, direction, expected;
    };
    // The start is moved by t times the direction, where t may be negative or a fraction. From y =
    // 3 down to 1 takes t = 2 with (1, -1, 0) and t = -2 with (1, 1, 0); the long direction needs
    // only 0.4, so z is 0.4 * 3 = 1.2.
    const Case cases[] = {
        {"ahead", {0, 3, 0}, {1, -1, 0}, {2, 1, 0}},
        {"behind the start", {0, 3, 0}, {1, 1, 0}, {-2, 1, 0}},
        {"long direction", {0, 5, 0}, {0, -10, 3}, {0, 1, 1.2f}},
    };
    for (const Case& c : cases)
        ExpectNear(MathUtils::GetIntersectPointPlaneAndVector(up, onPlane, c.from, c.direction), c.expected);
    EXPECT_EQ(Lines(), 0);
}

TEST_F(MathUtilsTest, ALineThatCannotMeetThePlaneGivesItsOwnPointAndOneError) {
    const Vector3 up(0, 1, 0), onPlane(0, 1, 0);
    struct Case {
        const char* label;
        Vector3 normal, from, direction;
        int errors;
    };
    // The last case is also parallel, but its start has y = 1 and already lies in the plane. The
    // start is then a true answer, so no error is logged; the other three return it only as a
    // fallback.
    const Case cases[] = {
        {"parallel above the plane", up, {3, 4, 5}, {1, 0, 1}, 1},
        {"zero direction off the plane", up, {3, 4, 5}, {0, 0, 0}, 1},
        {"zero normal", {0, 0, 0}, {3, 4, 5}, {0, -1, 0}, 1},
        {"lying in the plane meets it at its own point", up, {3, 1, 5}, {1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // Messages pile up in the capture, so each case starts from an empty one to get its own
        // count.
        console.Clear();
        const Vector3 at = MathUtils::GetIntersectPointPlaneAndVector(c.normal, onPlane, c.from, c.direction);
        // Compared exactly, because the start must come back untouched and not after some
        // arithmetic.
        EXPECT_EQ(at, c.from) << c.label;
        EXPECT_EQ(Errors("does not meet the plane"), c.errors) << c.label;
    }
}

// --- spline ----------------------------------------------------------------------------------

TEST_F(MathUtilsTest, TwoPointsGiveTheEvenlySampledStraightSegment) {
    const Vector3 a(1, 0, 0), b(1, 0, 4);
    const std::vector<Vector3> points = MathUtils::GetPositionListOnSplineCurve({a, b}, 4);
    // Four samples for the one segment plus the closing point. The samples sit at z = 0, 1, 2 and
    // 3, and the end point is appended as given.
    ASSERT_EQ(points.size(), 5u);
    for (int i = 0; i < 4; ++i) ExpectNear(points[i], {1, 0, static_cast<float>(i)});
    EXPECT_EQ(points.back(), b);
}

TEST_F(MathUtilsTest, TheSplinePassesThroughEveryControlPoint) {
    const std::vector<Vector3> control = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, -1, 1}, {6, 0, 0}};
    // The longest chord here is about 3.16, so 50 samples put neighbours roughly 0.06 apart. That
    // leaves room for the bend within the 0.2 allowed below; a much smaller n would break that
    // limit.
    const int n = 50;
    const std::vector<Vector3> points = MathUtils::GetPositionListOnSplineCurve(control, n);
    // Four segments of 50 samples and the last point make 201. Segment i starts at index i * n,
    // with exactly its control point.
    ASSERT_EQ(points.size(), (control.size() - 1) * n + 1);
    for (size_t i = 0; i + 1 < control.size(); ++i) EXPECT_EQ(points[i * n], control[i]) << "segment " << i;
    EXPECT_EQ(points.back(), control.back());
    // Each segment's last sample sits just short of the next control point: the curve is continuous.
    for (size_t i = 1; i < control.size(); ++i)
        EXPECT_LT(Math::Distance(points[i * n - 1], control[i]), 0.2f) << "before point " << i;
    EXPECT_TRUE(AllFinite(points));
}

TEST_F(MathUtilsTest, NaturalEndsBendNothingOnAStraightLineOfUnevenChords) {
    // The chords are 1, 3 and 1 long. Only y and z are checked, so the spacing of the samples
    // along x is left open.
    const std::vector<Vector3> control = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    for (const Vector3& p : MathUtils::GetPositionListOnSplineCurve(control, 10)) {
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    }
}

TEST_F(MathUtilsTest, NoSamplesPerSegmentGiveTheLastPointAlone) {
    const std::vector<Vector3> control = {{0, 0, 0}, {1, 1, 1}, {2, 0, 2}};
    // Zero and negative counts behave alike: no segment is sampled, the closing point is still
    // added, and nothing is logged.
    for (int n : {0, -3}) {
        const std::vector<Vector3> points = MathUtils::GetPositionListOnSplineCurve(control, n);
        ASSERT_EQ(points.size(), 1u) << n;
        EXPECT_EQ(points[0], control.back());
    }
    EXPECT_EQ(Lines(), 0);
}

TEST_F(MathUtilsTest, DegenerateControlPointsNeverGiveNaN) {
    struct Case {
        const char* label;
        std::vector<Vector3> control;
        size_t expectedCount;
        int errors, warnings;
    };
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(2, 0, 2);
    // Equal neighbours are merged before the curve is built, at the cost of one warning. {a, b, b,
    // c} becomes three points, so two segments of 8 plus 1 give 17. If fewer than two distinct
    // points remain, there is one error and no warning, and the point itself is returned if there
    // is one.
    const Case cases[] = {
        {"no points", {}, 0, 1, 0},
        {"one point", {b}, 1, 1, 0},
        {"all points equal", {b, b, b}, 1, 1, 0},
        {"a repeated middle point is merged", {a, b, b, c}, 2 * 8 + 1, 0, 1},
        {"a repeated first point is merged", {a, a, b}, 8 + 1, 0, 1},
    };
    for (const Case& k : cases) {
        console.Clear();
        const std::vector<Vector3> points = MathUtils::GetPositionListOnSplineCurve(k.control, 8);
        EXPECT_EQ(points.size(), k.expectedCount) << k.label;
        EXPECT_TRUE(AllFinite(points)) << k.label;
        // back() is undefined on an empty vector, and the first case has neither points nor
        // control points.
        if (!points.empty()) {
            EXPECT_EQ(points.back(), k.control.back()) << k.label;
        }
        EXPECT_EQ(Errors(), k.errors) << k.label;
        EXPECT_EQ(Warnings(), k.warnings) << k.label;
    }
}

} // namespace
