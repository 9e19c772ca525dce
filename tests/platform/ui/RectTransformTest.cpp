/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and how
 * that rectangle follows changes above it. Each test hangs elements below an 800 by 600 canvas
 * centred on the origin, changes the canvas or the element, and reads back sizes, world corners or
 * the object's local position. The results are read right after a change, with no frame stepped in
 * between. Corners come in the order bottom-left, top-left, top-right, bottom-right, so index 0
 * and index 2 together fix the whole rectangle.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ExpectNear.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

using TestSupport::ExpectNear;

/// Counts the size changes of its object's rectangle.
class SizeWatcher : public Component, public IRectTransformDimensionsListener {
public:
    // Counts calls and not units of change: one resize that alters both width and height should
    // add one.
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

class RectTransformTest : public ::testing::Test {
protected:
    World world;
    // Has to come before the canvas reference, whose initialiser looks up the rectangle on this
    // object.
    SceneObject* root = UITest::Element(world, "Canvas", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});
    RectTransform& canvas = *root->GetComponent<RectTransform>();
};

TEST_F(RectTransformTest, WorldCornersFollowPivotAnchorsAndTheObjectsTransform) {
    root->GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    // A scale other than 1 shows that corners pass through the object's full transform and are not
    // just shifted by its position.
    root->GetTransform().SetLocalScale(Vector3(0.01f));
    SceneObject* o = world.CreateObject("Panel", root);
    auto& rect = RectTransform::Require(*o);
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f}); // the canvas's top-left corner
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetAnchoredPosition({10.0f, -20.0f});

    // The rectangle is given relative to the pivot. With the pivot at the top left, x starts at 0
    // and y reaches from -100 up to 0.
    EXPECT_EQ(rect.GetRect(), (Rect{0.0f, -100.0f, 200.0f, 100.0f}));
    const auto corners = rect.GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Top-left of the canvas is (-400, 300) locally; the panel's top-left is 10 right and 20 down of it.
    ExpectNear(corners[0], Vector3(1.0f + (-390.0f) * 0.01f, 2.0f + 180.0f * 0.01f, 3.0f));
    ExpectNear(corners[1], Vector3(1.0f + (-390.0f) * 0.01f, 2.0f + 280.0f * 0.01f, 3.0f));
    // The right edge is the left one plus the width, -390 + 200 = -190; the lower edge is 280 -
    // 100 = 180. Both are then scaled by 0.01 and moved by the position.
    ExpectNear(corners[2], Vector3(1.0f + (-190.0f) * 0.01f, 2.0f + 280.0f * 0.01f, 3.0f));
    ExpectNear(corners[3], Vector3(1.0f + (-190.0f) * 0.01f, 2.0f + 180.0f * 0.01f, 3.0f));
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    SceneObject* o = world.CreateObject("Fill", root);
    auto& fill = RectTransform::Require(*o);
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeDelta({-20.0f, -20.0f}); // a 10-unit margin all round
    // With the anchors on opposite edges the size delta is added to the parent's size: 800 - 20 =
    // 780.
    EXPECT_FLOAT_EQ(fill.Width(), 780.0f);

    // The child is not touched, yet its size must follow at once: 400 - 20 = 380 and 200 - 20 =
    // 180, which puts the bottom-left corner at (-190, -90).
    canvas.SetSizeDelta({400.0f, 200.0f});
    EXPECT_FLOAT_EQ(fill.Width(), 380.0f);
    EXPECT_FLOAT_EQ(fill.Height(), 180.0f);
    ExpectNear(fill.GetWorldCorners()[0], Vector3(-190.0f, -90.0f, 0.0f));

    // Offsets are the same margins seen from the edges.
    ExpectNear(fill.OffsetMin(), Vector2(10.0f, 10.0f));
    ExpectNear(fill.OffsetMax(), Vector2(-10.0f, -10.0f));
    // Moves only the lower left corner: the left margin goes to 0 and the bottom margin to 30. The
    // width becomes 400 - 0 - 10 = 390 and the corner lands at (-200, -100 + 30).
    fill.SetOffsetMin({0.0f, 30.0f});
    EXPECT_FLOAT_EQ(fill.Width(), 390.0f);
    ExpectNear(fill.GetWorldCorners()[0], Vector3(-200.0f, -70.0f, 0.0f));
    ExpectNear(fill.GetWorldCorners()[2], Vector3(190.0f, 90.0f, 0.0f)); // the far corner stays
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndDepthIsSeparate) {
    SceneObject* o = UITest::Element(world, "Window", root, {50.0f, 0.0f});
    auto& rect = *o->GetComponent<RectTransform>();
    // Depth lies outside the two-dimensional layout, so setting it must leave x and y as they
    // were.
    rect.SetLocalZ(-0.05f);
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(50.0f, 0.0f, -0.05f));

    o->GetTransform().SetLocalPosition(Vector3(0.0f)); // as re-attaching a child does
    // The layout takes over a position written from outside. If it kept its old value of 50, the
    // resize below would pull the object back there.
    ExpectNear(rect.AnchoredPosition(), Vector2(0.0f));
    canvas.SetSizeDelta({1000.0f, 1000.0f}); // a relayout keeps the adopted position
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(0.0f));

    rect.SetAnchoredPosition({5.0f, 6.0f});
    // Set after the anchored position to show that neither write undoes the other.
    rect.SetLocalZ(2.0f);
    EXPECT_EQ(o->GetTransform().LocalPosition(), Vector3(5.0f, 6.0f, 2.0f));
}

TEST_F(RectTransformTest, FlippingMirrorsWithinTheParentOrOnlyAboutThePivot) {
    SceneObject* o = world.CreateObject("Fill", root);
    auto& bar = RectTransform::Require(*o);
    bar.SetAnchors({0.0f, 0.0f}, {0.25f, 1.0f}); // the left quarter
    bar.SetPivot({0.0f, 0.5f});
    bar.SetSizeDelta({0.0f, 0.0f});
    SceneObject* c = world.CreateObject("Handle", o);
    auto& handle = RectTransform::Require(*c);
    handle.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    handle.SetSizeDelta({0.0f, 0.0f});
    handle.SetAnchoredPosition({0.0f, 0.0f});

    // Anchors are mirrored as 1 - max and 1 - min, so 0 to 0.25 becomes 0.75 to 1. The last
    // argument takes the children along: the handle goes from the left half of the bar to the
    // right half, x = 300 to 400.
    RectTransform::FlipLayoutOnAxis(bar, Axis::Horizontal, false, true);
    ExpectNear(bar.AnchorMin(), Vector2(0.75f, 0.0f));
    ExpectNear(bar.AnchorMax(), Vector2(1.0f, 1.0f));
    ExpectNear(bar.GetWorldCorners()[0], Vector3(200.0f, -300.0f, 0.0f));    // now the right quarter
    ExpectNear(handle.GetWorldCorners()[0], Vector3(300.0f, -300.0f, 0.0f)); // right half of it

    RectTransform::FlipLayoutOnAxis(bar, Axis::Horizontal, true, false); // pivot only
    // The first flip had taken the pivot's x from 0 to 1, and this one brings it back while the
    // anchors stay mirrored.
    ExpectNear(bar.Pivot(), Vector2(0.0f, 0.5f));
    ExpectNear(bar.AnchorMin(), Vector2(0.75f, 0.0f));

    // Swaps x and y in the anchors and the pivot: (0.75, 0) becomes (0, 0.75) and the pivot (0,
    // 0.5) becomes (0.5, 0).
    RectTransform::FlipLayoutAxes(bar, false, false);
    ExpectNear(bar.AnchorMin(), Vector2(0.0f, 0.75f));
    ExpectNear(bar.AnchorMax(), Vector2(1.0f, 1.0f));
    ExpectNear(bar.Pivot(), Vector2(0.5f, 0.0f));
}

TEST_F(RectTransformTest, SizeChangesReachListenersOfTheRectanglesThatChanged) {
    SceneObject* fillObject = world.CreateObject("Fill", root);
    auto& fill = RectTransform::Require(*fillObject);
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto* stretched = fillObject->AddComponent<SizeWatcher>();
    // Its anchors do not stretch, so the canvas can change size without changing this rectangle.
    auto* fixed = UITest::Element(world, "Icon", root, {0.0f, 0.0f})->AddComponent<SizeWatcher>();

    canvas.SetSizeDelta({400.0f, 300.0f});
    canvas.SetAnchoredPosition({10.0f, 10.0f}); // a move is not a size change
    EXPECT_EQ(stretched->changes, 1);
    EXPECT_EQ(fixed->changes, 0);
    stretched->SetEnabled(false);
    canvas.SetSizeDelta({200.0f, 300.0f});
    // The width did change from 400 to 200, but a disabled listener is not told, so the count
    // stays.
    EXPECT_EQ(stretched->changes, 1);
}

} // namespace
