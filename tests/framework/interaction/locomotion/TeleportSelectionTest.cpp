/*
 * Tests how a teleport target is chosen and shown, from the curve maths up to the selector. The
 * selector casts a ray whose length depends on the controller's angle, drops a second ray if the
 * first hits nothing, then checks layer and criteria. It passes the result to the arc, which draws
 * a Bezier curve towards the target, and to the marker, which shows a valid or an invalid look.
 * Curve control points are held in a shared array, so a change made by the curve or the arc is
 * visible to the caller. The selector starts disabled, and most tests call UpdateTeleport directly
 * to get one selection without a frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/locomotion/BezierCurve.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/locomotion/MobileTeleportArc.h"
#include "framework/interaction/locomotion/MobileTeleportMarker.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "framework/interaction/controller/NullMotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::Vector3;
using Criteria = MobileTeleportSelector::AdditionalPositionValidCriteria;

namespace {

using TestSupport::ExpectNear;

constexpr float EPS = 1e-4f;
constexpr int FLOOR_LAYER = 8;
constexpr int WALL_LAYER = 9;

Engine::WorldOptions Options() {
    Engine::WorldOptions options;
    options.clock = Engine::Clock::Simulated(0.125f);
    return options;
}

// ---- BezierCurve -----------------------------------------------------------------

TEST(BezierCurveTest, SamplesAtTheWantedSpacingFromFirstToLastPoint) {
    BezierCurve curve = BezierCurve::Generate(0.1f, Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(2.05f, 0.0f, 0.0f));
    // Three points still make a cubic, because the last one is used twice.
    EXPECT_EQ(3, curve.order);
    // The control polygon is 1 + 1.05 = 2.05 long. Divided by 0.1 that is 20.5, cut down to 20.
    // This is the number of samples, both ends included, so there are 19 gaps between them.
    EXPECT_EQ(20, curve.Segments());
    std::vector<Vector3> samples = curve.GetCurvePoints();
    ASSERT_EQ(20u, samples.size());
    ExpectNear(samples.front(), Vector3(0.0f));
    ExpectNear(samples.back(), Vector3(2.05f, 0.0f, 0.0f));
    // All on the line, so the polyline is as long as the line.
    EXPECT_NEAR(2.05f, curve.CurveLength(), EPS);
}

TEST(BezierCurveTest, ThreePointCurveCountsTheLastPointTwice) {
    const Vector3 s(0.0f), m(1.0f, 2.0f, 0.0f), e(3.0f, 0.0f, 1.0f);
    BezierCurve curve = BezierCurve::Generate(0.1f, s, m, e);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const float u = 1.0f - t;
        // The weights of a cubic whose third and fourth points are both e. At t = 0.5 they are
        // 0.125 for s, 0.375 for m and 0.5 for e, giving (1.875, 0.75, 0.5).
        const Vector3 expected = u * u * u * s + 3.0f * u * u * t * m + 3.0f * u * t * t * e + t * t * t * e;
        ExpectNear(curve.Interpolate(t), expected, "cubic with the end counted twice");
    }
}

TEST(BezierCurveTest, TwoPointsAreReturnedAsTheyAreAndLengthIsKept) {
    BezierCurve curve = BezierCurve::Generate(0.1f, Vector3(0.0f), Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 10.0f));
    // Sampling is what sets the length, so it has to run once before the length is read.
    curve.GetCurvePoints();
    const float length = curve.CurveLength();
    curve.SetPointsFromParams(Vector3(1.0f), Vector3(2.0f));
    std::vector<Vector3> samples = curve.GetCurvePoints();
    ASSERT_EQ(2u, samples.size());
    ExpectNear(samples[0], Vector3(1.0f));
    ExpectNear(samples[1], Vector3(2.0f));
    // Two points are handed back without sampling, so the length still belongs to the earlier
    // three-point curve and does not describe the new line.
    EXPECT_FLOAT_EQ(length, curve.CurveLength());
}

TEST(BezierCurveTest, PointsAreSharedWithTheCaller) {
    auto points = std::make_shared<BezierCurve::Points>(BezierCurve::Points{Vector3(0.0f), Vector3(1.0f), Vector3(2.0f)});
    BezierCurve curve = BezierCurve::Generate(points, 0.1f);
    // Writes through to the caller's array. Anyone who needs the original points has to pass a
    // copy.
    curve.SetPoint(Vector3(7.0f), 1);
    ExpectNear((*points)[1], Vector3(7.0f));
}

TEST(BezierCurveTest, SingleSampleIsTheStartAndNotADivisionByZero) {
    // Control polygon 0.15 long at spacing 0.1: one sample.
    BezierCurve curve = BezierCurve::Generate(0.1f, Vector3(0.0f), Vector3(0.05f, 0.0f, 0.0f), Vector3(0.15f, 0.0f, 0.0f));
    // 0.15 / 0.1 = 1.5, cut down to 1. Spreading samples over one gap fewer than their number
    // would then divide by zero, so this case yields the start point and a length of 0.
    ASSERT_EQ(1, curve.Segments());
    std::vector<Vector3> samples = curve.GetCurvePoints();
    ASSERT_EQ(1u, samples.size());
    ExpectNear(samples[0], Vector3(0.0f));
    EXPECT_FLOAT_EQ(0.0f, curve.CurveLength());
}

TEST(BezierCurveTest, CoefficientsAreExactAndSaturateInsteadOfOverflowing) {
    struct Case { int n, k, expected; };
    // A k outside 0 to n gives 0. 20 choose 10 must be exact although 20! does not fit an int, so
    // it cannot be built from int factorials. 40 choose 20 is about 1.4e11 and is held at INT_MAX.
    for (const Case& c : std::vector<Case>{{3, 0, 1}, {3, 1, 3}, {3, 2, 3}, {3, 3, 1}, {12, 6, 924}, {20, 10, 184756},
                                           {3, 4, 0}, {3, -1, 0}, {40, 20, INT_MAX}}) {
        EXPECT_EQ(c.expected, BezierCurve::BinomialCoefficient(c.n, c.k)) << c.n << " choose " << c.k;
    }
    EXPECT_EQ(1, BezierCurve::Factorial(-3));
    EXPECT_EQ(1, BezierCurve::Factorial(1));
    // 12! is the largest factorial that fits a 32-bit int. 13! is 6227020800 and saturates, and
    // values below 1 give 1.
    EXPECT_EQ(479001600, BezierCurve::Factorial(12));
    EXPECT_EQ(INT_MAX, BezierCurve::Factorial(13));
}

// ---- selector, arc and marker ----------------------------------------------------------

class TeleportSelectorTest : public ::testing::Test {
protected:
    TeleportSelectorTest() : world(Options()) {
        world.RegisterScene("Stage", [](Engine::World& w) { w.CreateObject("StageRoot"); });
        world.LoadScene("Stage");
        world.Step();
        camera = CameraManager::Instance();

        controller = world.CreateObject("Controller");
        controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
        PointAt(0.0f);

        Engine::SceneObject* arcObject = world.CreateObject("Arc");
        line = arcObject->AddComponent<Engine::LineRenderer>();
        // Set before the arc component is added, so the line already has a material when the arc
        // is created on it.
        line->SetSharedMaterial(Engine::Material::Create("Test/Arc"));
        arc = arcObject->AddComponent<MobileTeleportArc>();

        Engine::SceneObject* markerObject = world.CreateObject("Marker");
        marker = markerObject->AddComponent<MobileTeleportMarker>();
        validLook = world.CreateObject("Valid", markerObject);
        invalidLook = world.CreateObject("Invalid", markerObject);
        marker->validPositionObject = validLook;
        marker->invalidPositionObject = invalidLook;

        selector = world.CreateObject("Selector")->AddComponent<MobileTeleportSelector>();
        selector->controllerTransform = &controller->GetTransform();
        selector->raycastLayers = ~0;
        selector->validLayers = 1 << FLOOR_LAYER;
        selector->maxRaycastAngle = 90.0f;
        selector->minRaycastDistance = 1.0f;
        selector->maxRaycastDistance = 9.0f;
        selector->minControllerAngle = 0.0f;
        selector->maxControllerAngle = 90.0f;
        selector->arcPeakMaxHeight = 3.0f;
        selector->arc = arc;
        selector->marker = marker;
        // Keeps world steps from selecting on their own, so each result comes from an explicit
        // UpdateTeleport or Enable.
        selector->SetEnabled(false);
    }

    /// The controller's forward at degrees from straight down, leaning towards +z.
    void PointAt(float degreesFromDown) {
        // The factor is pi / 180. At 0 degrees the forward is (0, -1, 0), and at 90 it is (0, 0,
        // 1), level with the ground.
        const float r = degreesFromDown * 0.017453292f;
        controller->GetTransform().SetForward(Vector3(0.0f, -std::cos(r), std::sin(r)));
    }

    Engine::SceneObject* Box(const char* name, int layer, const Vector3& centre, const Vector3& size) {
        Engine::SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        // The position is the box's centre and size its full extent: a 1-high box centred at -0.5
        // has its top at 0.
        o->GetTransform().SetPosition(centre);
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
    /// The floor's top at height 0.
    void Floor() { Box("Floor", FLOOR_LAYER, Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f)); }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    CameraManager* camera = nullptr;
    Engine::SceneObject* controller = nullptr;
    Engine::LineRenderer* line = nullptr;
    MobileTeleportArc* arc = nullptr;
    MobileTeleportMarker* marker = nullptr;
    Engine::SceneObject* validLook = nullptr;
    Engine::SceneObject* invalidLook = nullptr;
    MobileTeleportSelector* selector = nullptr;
};

TEST_F(TeleportSelectorTest, ControllerAngleMapsCubicallyOntoRayLength) {
    // No geometry: every target is the first ray's end at the rig root's height.
    struct Case { float angle; float expectedLength; };
    // Length = 1 + (9 - 1) * (angle / 90)^3. For 45 degrees that is 1 + 8 * 0.125 = 2, and from 90
    // upwards it stays at 9.
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f}, {45.0f, 2.0f}, {90.0f, 9.0f}, {120.0f, 9.0f}}) {
        PointAt(c.angle);
        selector->UpdateTeleport();
        // The direction is limited to 90 degrees as well as the length. At 120 the target is at z
        // = 9, not at 9 * sin(120) = 7.79.
        const float a = std::min(c.angle, 90.0f) * 0.017453292f;
        const auto r = selector->SelectionResult();
        ExpectNear(r.selectedPosition, Vector3(0.0f, 0.0f, c.expectedLength * std::sin(a)), "target on the foot plane");
        EXPECT_FALSE(r.valid) << c.angle;
        EXPECT_EQ(0, r.layer);
        ExpectNear(r.arcStartPosition, Vector3(0.0f, 1.5f, 0.0f), "arc starts at the controller");
    }
}

TEST_F(TeleportSelectorTest, ShortRayDropsSecondRayOntoTheFloor) {
    Floor();
    selector->UpdateTeleport();  // straight down: the 1-unit ray stops 0.5 above the floor
    const auto r = selector->SelectionResult();
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(FLOOR_LAYER, r.layer);
    ExpectNear(r.selectedPosition, Vector3(0.0f));
    ExpectNear(r.normal, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(validLook->ActiveSelf());
    EXPECT_FALSE(invalidLook->ActiveSelf());
    ExpectNear(marker->GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(Engine::Color(0.0f, 1.0f, 0.0f, 1.0f), arc->Mat()->MainColor());
}

TEST_F(TeleportSelectorTest, InvalidSurfaceBlocksUnlessValidFloorIsWithinLeeway) {
    Floor();
    // A thin invalid mat on the floor, its top 0.05 above it.
    Box("Mat", WALL_LAYER, Vector3(0.0f, 0.025f, 0.0f), Vector3(20.0f, 0.05f, 20.0f));
    // Equal limits fix the ray at 5 units whatever the angle, so the first ray reaches the mat
    // from a height of 1.5.
    selector->minRaycastDistance = 5.0f;
    selector->maxRaycastDistance = 5.0f;

    selector->UpdateTeleport();
    auto r = selector->SelectionResult();
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(WALL_LAYER, r.layer);
    EXPECT_NEAR(0.05f, r.selectedPosition.y, EPS);
    EXPECT_FALSE(validLook->ActiveSelf());
    EXPECT_TRUE(invalidLook->ActiveSelf());
    EXPECT_EQ(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f), arc->Mat()->MainColor());

    // The floor lies 0.05 below the top of the mat. That is within a leeway of 0.1, so the target
    // moves through the mat to the valid floor.
    selector->validLayerOverlapLeeway = 0.1f;
    selector->UpdateTeleport();
    r = selector->SelectionResult();
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(FLOOR_LAYER, r.layer);
    EXPECT_NEAR(0.0f, r.selectedPosition.y, EPS);

    // Floor farther behind the mat than the leeway: the mat stays the target.
    selector->validLayerOverlapLeeway = 0.01f;
    selector->UpdateTeleport();
    EXPECT_FALSE(selector->SelectionResult().valid);
}

TEST_F(TeleportSelectorTest, CriteriaRunInOrderAndStopAtTheFirstRefusal) {
    Floor();
    std::vector<int> calls;
    struct Judge {
        std::vector<int>* calls;
        int id;
        bool answer;
        bool Check(const Vector3&) { calls->push_back(id); return answer; }
    };
    Judge a{&calls, 1, true}, b{&calls, 2, false}, c{&calls, 3, true};
    selector->AddPositionValidCriteria(Criteria::Bind(a, &Judge::Check));
    selector->AddPositionValidCriteria(Criteria::Bind(b, &Judge::Check));
    selector->AddPositionValidCriteria(Criteria::Bind(c, &Judge::Check));
    selector->UpdateTeleport();
    EXPECT_FALSE(selector->SelectionResult().valid);
    // The third judge is missing because the second refused. A criterion with side effects can
    // therefore not rely on being asked.
    EXPECT_EQ((std::vector<int>{1, 2}), calls);

    // Adding the same one again moves it to the end instead of holding it twice.
    selector->AddPositionValidCriteria(Criteria::Bind(b, &Judge::Check));
    EXPECT_EQ(3u, selector->PositionValidCriteria().size());
    calls.clear();
    selector->UpdateTeleport();
    // The refusing judge is now last, so the third one gets its turn before the refusal.
    EXPECT_EQ((std::vector<int>{1, 3, 2}), calls);

    // Criteria are not asked about a target that is invalid anyway.
    calls.clear();
    // The floor ends at z = 50, so at z = 200 neither ray finds a surface and the target is
    // invalid before the criteria come up.
    controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 200.0f));
    selector->UpdateTeleport();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TeleportSelectorTest, ClearResetsTheSelectionAndDropsCriteria) {
    Floor();
    bool asked = false;
    struct Judge {
        bool* asked;
        bool Check(const Vector3&) { *asked = true; return false; }
    } judge{&asked};
    selector->AddPositionValidCriteria(Criteria::Bind(judge, &Judge::Check));
    selector->UpdateTeleport();
    ASSERT_TRUE(asked);
    // Clear does two things: it resets the result and it empties the criteria list. A caller that
    // clears between selections has to add its criteria again.
    selector->Clear();
    auto r = selector->SelectionResult();
    EXPECT_FALSE(r.valid);
    ExpectNear(r.selectedPosition, Vector3(0.0f));
    EXPECT_FLOAT_EQ(0.0f, r.arcPeakHeight);
    EXPECT_EQ(FLOOR_LAYER, r.layer) << "layer survives a reset";
    asked = false;
    selector->UpdateTeleport();
    EXPECT_FALSE(asked);
    // The judge refused each position, so a valid target here shows that it is no longer in the
    // list.
    EXPECT_TRUE(selector->SelectionResult().valid);
}

TEST_F(TeleportSelectorTest, EnableShowsAndSelectsDisableHidesAndKeeps) {
    Floor();
    EXPECT_FALSE(arc->GetSceneObject()->ActiveSelf()) << "hidden from creation";
    EXPECT_FALSE(marker->GetSceneObject()->ActiveSelf());
    selector->Enable();
    EXPECT_TRUE(selector->IsEnabled());
    EXPECT_TRUE(arc->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(marker->GetSceneObject()->ActiveSelf());
    // Enable makes a selection itself, so the result can be read before the next frame.
    EXPECT_TRUE(selector->SelectionResult().valid) << "selected at once";
    // The line gets its points during a frame, so a step is needed before they can be counted.
    world.Step();
    EXPECT_EQ(line->PositionCount(), arc->Bezier().Segments()) << "the arc draws its samples";
    EXPECT_GT(line->PositionCount(), 2);

    selector->Disable();
    EXPECT_FALSE(selector->IsEnabled());
    EXPECT_FALSE(arc->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(marker->GetSceneObject()->ActiveSelf());
    // Disable hides the arc and marker but keeps the last result, unlike Clear. A reader has to
    // check IsEnabled to know whether the result is current.
    EXPECT_TRUE(selector->SelectionResult().valid);
}

TEST_F(TeleportSelectorTest, TickWaitsForCameraRigAndInputHub) {
    Floor();
    InputManager* input = InputManager::Instance();
    // SetEnabled and not Enable, since Enable selects at once and would hide whether the per-frame
    // selection waits.
    selector->SetEnabled(true);

    struct Gate { bool cam, input, selects; };
    for (const Gate& g : std::vector<Gate>{{false, true, false}, {true, false, false}, {true, true, true}}) {
        // Resets the result, so a valid target can come only from the step in this row.
        selector->Clear();
        camera->initialized = g.cam;
        input->initialized = g.input;
        world.Step();
        EXPECT_EQ(g.selects, selector->SelectionResult().valid) << g.cam << g.input;
    }
    camera->initialized = false;
    input->initialized = false;
}

TEST_F(TeleportSelectorTest, ArcPeakFollowsTargetHeightAndIsCappedByTheLimit) {
    // A raised platform 1 above the rig root, straight below the controller.
    Box("Platform", FLOOR_LAYER, Vector3(0.0f, 0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    // Raises the peak by a fixed amount here, which takes it to 3.0 and so above the limit the arc
    // will apply.
    selector->arcPeakPositionMaxOffset = 0.5f;
    selector->UpdateTeleport();  // straight down: 1-unit ray reaches the top at y 1 from 1.5
    const auto r = selector->SelectionResult();
    EXPECT_TRUE(r.valid);
    // First-ray hit: the peak sits over the hit, raised by the target's height and the offset.
    ExpectNear(r.arcPeakPosition, Vector3(0.0f, 1.5f + 1.0f + 0.5f, 0.0f));
    // s = 0: the limit is the shortest ray plus the target's height.
    EXPECT_FLOAT_EQ(1.0f + 1.0f, r.arcPeakHeight);
    // arcPeakMaxHeight is 3 in this fixture, but the smaller height of 2 worked out for this angle
    // is what reaches the arc.
    EXPECT_FLOAT_EQ(2.0f, arc->peakHeightLimit);
    // The arc's middle point was lowered to the limit above the rig root.
    EXPECT_NEAR(2.0f, (*arc->Bezier().points)[1].y, EPS);
}

TEST_F(TeleportSelectorTest, WithoutAControllerTheHubsRightControllerSelects) {
    Floor();
    selector->controllerTransform = nullptr;
    // The hub has no controllers at this point, so the selection stays invalid and
    // controllerTransform stays empty for a later attempt.
    selector->UpdateTeleport();  // no controllers yet: nothing to select from
    EXPECT_FALSE(selector->SelectionResult().valid);
    EXPECT_FALSE(selector->controllerTransform);

    Engine::SceneObject* rightObject = world.CreateObject("Right");
    // Placed at x = 2, away from the fixture's controller at 0, so the target shows which of them
    // was used.
    rightObject->GetTransform().SetPosition(Vector3(2.0f, 1.5f, 0.0f));
    rightObject->GetTransform().SetForward(Vector3(0.0f, -1.0f, 0.0f));
    // A null controller is enough, because the selector needs its transform and not its buttons.
    MotionController* right = rightObject->AddComponent<NullMotionController>();
    MotionControllerContainer* container = world.CreateObject("Controllers")->AddComponent<MotionControllerContainer>();
    container->right = right;
    InputManager::Instance()->motionControl = container;
    selector->UpdateTeleport();
    // The transform found through the hub is stored in the selector, so it is there for later
    // selections too.
    EXPECT_EQ(&rightObject->GetTransform(), selector->controllerTransform.Get());
    EXPECT_TRUE(selector->SelectionResult().valid);
    ExpectNear(selector->SelectionResult().selectedPosition, Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(TeleportSelectorTest, ArcLowersMiddlePointInTheCallersArray) {
    arc->SetPeakHeightLimit(2.0f);
    auto points = std::make_shared<BezierCurve::Points>(
        BezierCurve::Points{Vector3(0.0f), Vector3(1.0f, 3.5f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)});
    arc->SetPoints(points);
    // The middle point is lowered from 3.5 to the limit of 2 in the shared array, so the caller
    // sees the change.
    EXPECT_FLOAT_EQ(2.0f, (*points)[1].y);
    // Below the limit it stays.
    (*points)[1].y = 1.0f;
    arc->SetPoints(points);
    EXPECT_FLOAT_EQ(1.0f, (*points)[1].y);
}

TEST_F(TeleportSelectorTest, WithoutPeakMaxHeightNoLimitBuildsUp) {
    Box("Platform", FLOOR_LAYER, Vector3(0.0f, 0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    // Zero switches the height limit off: neither the result nor the arc gets one.
    selector->arcPeakMaxHeight = 0.0f;
    // Repeated because a height carried over from one selection to the next would not show after a
    // single update.
    for (int i = 0; i < 3; ++i) selector->UpdateTeleport();
    EXPECT_FLOAT_EQ(0.0f, selector->SelectionResult().arcPeakHeight);
    EXPECT_FLOAT_EQ(0.0f, arc->peakHeightLimit);
}

TEST_F(TeleportSelectorTest, TeardownDestroysTheArcMaterial) {
    Engine::Material* mat = arc->Mat();
    ASSERT_NE(nullptr, mat);
    // A second handle to the material, so that its state can still be asked once the arc and its
    // line are gone.
    auto keep = line->GetMaterial();
    world.Destroy(arc->GetSceneObject());
    // The destroyed state is checked after a step, which lets the world finish removing the
    // object.
    world.Step();
    EXPECT_TRUE(keep->IsDestroyed());
}

} // namespace
