/*
 * Checks planes and axis-aligned boxes against values that can be worked out by hand. The plane
 * tests cover ray hits, signed distances and the direction of the normal; the box tests cover
 * growing, containment, nearest points and overlap. Results that are exact in floating point are
 * compared for equality, and the ray results with a small tolerance.
 */
#include "platform/engine/Geometry.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// The value in enter is checked on a miss as well: negative when the plane lies behind the ray, 0
// when the ray is parallel to it.
struct RaycastCase {
    const char* what;
    Plane plane;
    Ray ray;
    bool hit;
    float enter;
};

TEST(Plane, RaycastTable)
{
    const Plane ground(Vector3(0, 1, 0), Vector3(0, 0, 0));
    const Plane raised(Vector3(0, 2, 0), Vector3(5, 3, 5)); // normal normalised, y = 3
    // Distances are measured along the normalised direction. The slanted ray (3, -4, 0) has length
    // 5 and so falls 0.8 per unit; from height 4 it reaches the ground after 4 / 0.8 = 5.
    const RaycastCase cases[] = {
        {"straight down", ground, Ray(Vector3(0, 5, 0), Vector3(0, -1, 0)), true, 5.0f},
        {"direction is normalised", ground, Ray(Vector3(0, 5, 0), Vector3(0, -10, 0)), true, 5.0f},
        {"slanted", ground, Ray(Vector3(0, 4, 0), Vector3(3, -4, 0)), true, 5.0f},
        {"from below, the plane is two-sided", ground, Ray(Vector3(0, -2, 0), Vector3(0, 1, 0)), true, 2.0f},
        {"pointing away: behind", ground, Ray(Vector3(0, 5, 0), Vector3(0, 1, 0)), false, -5.0f},
        {"parallel", ground, Ray(Vector3(0, 5, 0), Vector3(1, 0, 0)), false, 0.0f},
        {"parallel in the plane", ground, Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), false, 0.0f},
        {"offset plane", raised, Ray(Vector3(1, 10, 1), Vector3(0, -1, 0)), true, 7.0f},
    };
    for (const RaycastCase& c : cases) {
        // A start value that no case expects shows that Raycast writes enter even when it returns
        // false.
        float enter = 123.0f;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hit) << c.what;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.what;
        if (c.hit) {
            // Only a hit has a point to test: walking the reported distance along the ray must end
            // on the plane.
            EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-5f) << c.what;
        }
    }
}

TEST(Plane, ConstructionDistancesAndClosestPoint)
{
    const Plane raised(Vector3(0, 2, 0), Vector3(0, 3, 0));
    EXPECT_EQ(raised.normal, Vector3(0, 1, 0));
    // The stored distance is minus the dot product of normal and point, here -3. A point's signed
    // distance is its dot product with the normal plus that: height 5 gives 5 - 3 = 2, and height
    // 1 gives -2.
    EXPECT_FLOAT_EQ(raised.distance, -3.0f);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3(7, 5, 1)), 2.0f);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3(7, 1, 1)), -2.0f);
    EXPECT_EQ(raised.ClosestPointOnPlane(Vector3(7, 5, 1)), Vector3(7, 3, 1));
    EXPECT_TRUE(raised.GetSide(Vector3(0, 4, 0)));
    EXPECT_FALSE(raised.SameSide(Vector3(0, 4, 0), Vector3(0, 2, 0)));

    // Normal along (b - a) x (c - a).
    const Plane three(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    // Here (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Swapping the last two points, as in the next plane,
    // turns the normal round.
    EXPECT_EQ(three.normal, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(three.GetDistanceToPoint(Vector3(3, 4, 5)), 3.0f);
    const Plane flipped(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0, 1, 1));
    EXPECT_EQ(flipped.normal, Vector3(0, -1, 0));
    // The two edges are parallel, so their cross product is zero and there is no direction to
    // normalise.
    const Plane line(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_EQ(line.normal, Vector3(0)) << "points in a line give no plane";
}

// The box is given by centre and full size, but the result is checked by its corners, which shows
// which side moved.
struct EncapsulateCase {
    const char* what;
    Bounds start;
    Vector3 point;
    Vector3 min, max;
};

TEST(Bounds, EncapsulateTable)
{
    const Bounds unit(Vector3(0), Vector3(2)); // -1..1
    const EncapsulateCase cases[] = {
        {"inside leaves it", unit, Vector3(0.5f, 0, 0), Vector3(-1), Vector3(1)},
        {"grows one side", unit, Vector3(3, 0, 0), Vector3(-1, -1, -1), Vector3(3, 1, 1)},
        {"grows towards negative", unit, Vector3(0, -4, 0), Vector3(-1, -4, -1), Vector3(1, 1, 1)},
        {"grows on every axis", unit, Vector3(2, -2, 5), Vector3(-1, -2, -1), Vector3(2, 1, 5)},
        {"an empty box at a point", Bounds(Vector3(1, 1, 1), Vector3(0)), Vector3(3, 1, 1), Vector3(1, 1, 1),
         Vector3(3, 1, 1)},
    };
    for (const EncapsulateCase& c : cases) {
        Bounds b = c.start;
        b.Encapsulate(c.point);
        EXPECT_EQ(b.Min(), c.min) << c.what;
        EXPECT_EQ(b.Max(), c.max) << c.what;
        EXPECT_TRUE(b.Contains(c.point)) << c.what;
    }

    Bounds a = unit;
    a.Encapsulate(Bounds(Vector3(5, 0, 0), Vector3(2, 4, 2))); // 4..6 x -2..2
    EXPECT_EQ(a.Min(), Vector3(-1, -2, -1));
    EXPECT_EQ(a.Max(), Vector3(6, 2, 1));
    // The centre moves with the growth: x now runs from -1 to 6, so the middle is 2.5 and the size
    // 7.
    EXPECT_EQ(a.center, Vector3(2.5f, 0, 0));
    EXPECT_EQ(a.Size(), Vector3(7, 4, 2));
}

TEST(Bounds, ContainsClosestPointAndIntersects)
{
    Bounds b;
    b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6));
    EXPECT_EQ(b.center, Vector3(1, 2, 3));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_TRUE(b.Contains(Vector3(2, 4, 6))) << "faces are inside";
    EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
    EXPECT_EQ(b.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1));
    // Each axis is clamped on its own: x rises from -5 to 0, y drops from 10 to 4, and z is
    // already inside.
    EXPECT_EQ(b.ClosestPoint(Vector3(-5, 10, 3)), Vector3(0, 4, 3));
    // The point is 3 outside in x and 4 in y, so the squared distance is 9 + 16 = 25.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(-3, 8, 3)), 25.0f);

    // This box shares only the face x = 2 with b, which counts as overlap. The last of the three
    // overlaps b in x and z but starts at y = 5, above b's top at 4, so one separated axis is
    // enough to rule it out.
    Bounds touching;
    touching.SetMinMax(Vector3(2, 0, 0), Vector3(3, 1, 1));
    Bounds apart;
    apart.SetMinMax(Vector3(2.5f, 0, 0), Vector3(3, 1, 1));
    Bounds aboveOnly;
    aboveOnly.SetMinMax(Vector3(0, 5, 0), Vector3(1, 6, 1));
    EXPECT_TRUE(b.Intersects(touching));
    EXPECT_TRUE(touching.Intersects(b));
    EXPECT_FALSE(b.Intersects(apart));
    EXPECT_FALSE(b.Intersects(aboveOnly));

    // The amount is added to the full size, so each face moves out by half of it: the minimum goes
    // from 0 to -1.
    b.Expand(2.0f);
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
}

} // namespace
