/*
 * Casts rays at a small world-space canvas and checks which graphics are hit, in which order, and
 * with what point and distance. The fixture builds a window, a panel and a button inside a private
 * world, and the tests then change one setting at a time, such as raycast targets, reversed
 * graphics or blockers, and cast again. Later tests cover the selector box that appears under the
 * canvas when the raycaster is activated, a raycaster that has no canvas, and the collider that
 * leads from a hover box back to its control.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Layers.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "framework/interaction/ui/UICanvasSelector.h"
#include "platform/engine/Console.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::Ray;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::RaycastResult;

namespace {

using TestSupport::ExpectNear;

// Absolute tolerance for distances, in metres.
constexpr float EPS = 1e-4f;

/// A world-space canvas of 800 by 600 units at 1/1000 scale, 2 m in front of
/// the origin and facing +z, with a full-size panel and a 200 by 100 button
/// drawn over its middle.
class CanvasRaycastTest : public ::testing::Test {
protected:
    // The raw pointers below point to objects made in this world and are not deleted by the tests.
    Engine::World world;
    SceneObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    UICanvasPhysicalRaycaster* raycaster = nullptr;
    Engine::UI::Image* panel = nullptr;
    Engine::UI::Image* button = nullptr;

    void SetUp() override {
        canvasObject = world.CreateObject("Window");
        // The window stays inactive while it is built, so its size, place and children are set
        // before the raycaster is activated at the end of SetUp.
        canvasObject->SetActive(false);
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvas->GetRectTransform().SetSizeDelta(Vector2(800, 600));
        canvasObject->GetTransform().SetPosition(Vector3(0, 0, 2));
        // At this scale 800 by 600 units become 0.8 by 0.6 m, so the panel reaches 0.4 m to either
        // side of the centre and 0.3 m up and down.
        canvasObject->GetTransform().SetLocalScale(Vector3(0.001f));
        raycaster = canvasObject->AddComponent<UICanvasPhysicalRaycaster>();

        SceneObject* panelObject = world.CreateObject("Panel", canvasObject);
        panel = panelObject->AddComponent<Engine::UI::Image>();
        panel->GetRectTransform().SetSizeDelta(Vector2(800, 600));
        // As a child of the panel the button is drawn after it, which gives it the greater depth
        // and the first place in the results.
        SceneObject* buttonObject = world.CreateObject("Button", panelObject);
        button = buttonObject->AddComponent<Engine::UI::Image>();
        button->GetRectTransform().SetSizeDelta(Vector2(200, 100));
        canvasObject->SetActive(true);
    }

    // Starts from an empty list on every call, so the indices of the results begin at 0.
    std::vector<RaycastResult> Cast(const Ray& ray) {
        std::vector<RaycastResult> results;
        raycaster->Raycast(ray, results);
        return results;
    }
};

TEST_F(CanvasRaycastTest, ButtonOverPanelComesFirstWithItsOwnHitPoint) {
    // The ray is slightly off centre, so a result that reported the middle of the button or canvas
    // instead of the real hit point would fail.
    const std::vector<RaycastResult> results = Cast(Ray(Vector3(0.01f, 0.02f, 0), Vector3(0, 0, 1)));
    // The size is asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].GameObject(), button->GetSceneObject());
    EXPECT_EQ(results[1].GameObject(), panel->GetSceneObject());
    EXPECT_EQ(results[0].index, 0);
    EXPECT_EQ(results[1].index, 1);
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].module.Get(), raycaster);
    for (const RaycastResult& r : results) {
        // Both graphics lie in the canvas plane at z = 2, so they share one hit point and one
        // distance of 2 m.
        ExpectNear(r.worldPosition, Vector3(0.01f, 0.02f, 2));
        EXPECT_NEAR(r.distance, glm::distance(Vector3(0.01f, 0.02f, 0), Vector3(0.01f, 0.02f, 2)), EPS);
    }
}

TEST_F(CanvasRaycastTest, IndicesContinueAfterEntriesAlreadyInTheList) {
    // Three default entries stand for hits that are already in the list. Raycast must append to
    // them, so its two hits land in slots 3 and 4 and carry those numbers.
    std::vector<RaycastResult> results(3);
    raycaster->Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), results);
    ASSERT_EQ(results.size(), 5u);
    EXPECT_EQ(results[3].index, 3);
    EXPECT_EQ(results[4].index, 4);
}

TEST_F(CanvasRaycastTest, OnlyRaycastTargetsThatAreDrawnCanBeHit) {
    // Outside the panel: the plane is crossed, but no graphic is there.
    EXPECT_TRUE(Cast(Ray(Vector3(0.5f, 0, 0), Vector3(0, 0, 1))).empty());
    // On the panel but off the button.
    ASSERT_EQ(Cast(Ray(Vector3(0.3f, 0, 0), Vector3(0, 0, 1))).size(), 1u);

    // A graphic that is no raycast target is skipped but does not shield what lies behind it, so
    // the panel is still found.
    button->raycastTarget = false;
    std::vector<RaycastResult> results = Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].GameObject(), panel->GetSceneObject());

    panel->SetEnabled(false); // not drawn: depth -1
    EXPECT_TRUE(Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))).empty());
}

TEST_F(CanvasRaycastTest, RaysFromBehindHitOnlyWhenReversedGraphicsCount) {
    // Starts 2 m beyond the canvas and travels back through it, crossing the same plane from the
    // other side.
    const Ray fromBehind(Vector3(0, 0, 4), Vector3(0, 0, -1));
    raycaster->ignoreReversedGraphics = true;
    EXPECT_TRUE(Cast(fromBehind).empty());
    raycaster->ignoreReversedGraphics = false;
    EXPECT_EQ(Cast(fromBehind).size(), 2u);
    // Pointing away from the canvas never hits, whatever the setting.
    EXPECT_TRUE(Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, -1))).empty());
}

TEST_F(CanvasRaycastTest, ThreeDimensionalBlockersHideGraphicsBehindThem) {
    raycaster->blockingObjects = Engine::UI::BlockingObjects::ThreeD;
    // The canvas's own selector box sits in front of its graphics and must not block them.
    EXPECT_EQ(Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))).size(), 2u);

    SceneObject* wall = world.CreateObject("Wall");
    // The wall is 0.1 m thick around z = 1, so the ray meets it at 0.95 m, well before the canvas
    // at 2 m.
    wall->GetTransform().SetPosition(Vector3(0, 0, 1));
    wall->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
    EXPECT_TRUE(Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))).empty());

    // The wall is still there; with no blocking type chosen it no longer matters.
    raycaster->blockingObjects = Engine::UI::BlockingObjects::None;
    EXPECT_EQ(Cast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))).size(), 2u);
}

TEST_F(CanvasRaycastTest, RectangleEdgesCountOnTheBottomAndLeftOnly) {
    // The button spans x and y in [-0.1, 0.1] and [-0.05, 0.05] metres on the canvas plane.
    struct Case {
        const char* name;
        Vector2 at;
        bool hits;
    };
    // Half of 0.2 by 0.1 gives edges at 0.1 and 0.05. The lower bound is inclusive and the upper
    // one exclusive, so x = -0.1 hits and x = 0.1 misses; two rectangles that share an edge
    // therefore never both claim it.
    const Case cases[] = {
        {"centre", {0.0f, 0.0f}, true},
        {"bottom-left corner", {-0.1f, -0.05f}, true},
        {"left edge", {-0.1f, 0.0f}, true},
        {"bottom edge", {0.0f, -0.05f}, true},
        {"right edge", {0.1f, 0.0f}, false},
        {"top edge", {0.0f, 0.05f}, false},
        {"outside left", {-0.11f, 0.0f}, false},
    };
    // Exact edges on a scaled canvas need exact floats: use an unscaled rectangle instead.
    SceneObject* plain = world.CreateObject("Plain");
    auto& rect = Engine::UI::RectTransform::Require(*plain);
    rect.SetSizeDelta(Vector2(0.2f, 0.1f));
    plain->GetTransform().SetPosition(Vector3(0, 0, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded with 7 so that a miss has to write zero into the point; leaving it untouched
        // would fail the check below.
        Vector3 point{7.0f};
        const bool hit = UICanvasPhysicalRaycaster::RayIntersectsRectTransform(
            rect, Ray(Vector3(c.at.x, c.at.y, 0), Vector3(0, 0, 1)), point);
        EXPECT_EQ(hit, c.hits);
        ExpectNear(point, c.hits ? Vector3(c.at.x, c.at.y, 2) : Vector3(0));
    }
    Vector3 point{7.0f};
    // A ray along x runs parallel to the plane at z = 2 and never crosses it, so there is no point
    // to compute and the output is zero again.
    EXPECT_FALSE(UICanvasPhysicalRaycaster::RayIntersectsRectTransform(
        rect, Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), point)) << "parallel";
    ExpectNear(point, Vector3(0));
}

TEST_F(CanvasRaycastTest, SelectorBoxCoversTheCanvasAsATriggerOnItsLayer) {
    // The tests never create this child; it comes into being with the raycaster.
    SceneObject* selectorObject = canvasObject->Find("CanvasSelector");
    ASSERT_NE(selectorObject, nullptr);
    auto* selector = selectorObject->GetComponent<UICanvasSelector>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->TargetCanvas(), canvas);
    EXPECT_EQ(selectorObject->Layer(), Layers::UICanvasSelector);
    auto* box = selectorObject->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // The size is in canvas units. With the canvas scale it is 0.8 by 0.6 m and 1 mm thick.
    ExpectNear(box->Size(), Vector3(800, 600, 1));
    ExpectNear(selectorObject->GetTransform().LocalPosition(), Vector3(0));

    // What the laser hits is the selector, which leads back to the canvas.
    Engine::RaycastHit hit;
    // The mask restricts the cast to the selector's layer, so a collider on another layer could
    // not be the one found.
    ASSERT_TRUE(Engine::Physics::Raycast(Vector3(0.2f, 0.1f, 0), Vector3(0, 0, 1), hit, 100.0f,
                                         Layers::GenerateLayerMask({Layers::UICanvasSelector})));
    EXPECT_EQ(hit.GetSceneObject(), selectorObject);
    // The box is centred on z = 2 and 0.001 m thick, so its near face is at 2 - 0.0005 = 1.9995.
    EXPECT_NEAR(hit.distance, 1.9995f, 1e-3f);
}

TEST_F(CanvasRaycastTest, RaycasterWithoutCanvasReportsAndFindsNothing) {
    // The capture is opened before the component is added, because the error is logged while the
    // component is being added.
    Engine::ConsoleCapture capture;
    SceneObject* bare = world.CreateObject("Bare");
    auto* lone = bare->AddComponent<UICanvasPhysicalRaycaster>();
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "canvas selector"), 1);
    // Without a canvas no selector child is made either.
    EXPECT_EQ(bare->ChildCount(), 0);
    std::vector<RaycastResult> results;
    lone->Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), results);
    EXPECT_TRUE(results.empty());
}

TEST(CanvasSelectableColliderTest, EnableAndDisableSwitchTheHoverBox) {
    Engine::World world;
    SceneObject* control = world.CreateObject("Control");
    auto* selectable = control->AddComponent<Engine::UI::Button>();
    SceneObject* hover = world.CreateObject("Hover", control);
    hover->SetActive(false);
    auto* box = hover->AddComponent<Engine::BoxCollider>();
    auto* collider = hover->AddComponent<UICanvasSelectableCollider>();
    collider->targetSelectable = selectable;
    // Activation comes after the target is set. It is also when the component finds the box beside
    // it, since the test never assigns selectableCollider.
    hover->SetActive(true);
    ASSERT_EQ(collider->selectableCollider.Get(), box);
    EXPECT_EQ(collider->TargetSelectable(), selectable);

    // Disable switches the box component, so the test looks at the box and not at whether the
    // object is active.
    collider->Disable();
    EXPECT_FALSE(box->IsEnabled());
    collider->Enable();
    EXPECT_TRUE(box->IsEnabled());
}

} // namespace
