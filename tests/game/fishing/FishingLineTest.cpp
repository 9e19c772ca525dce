/*
 * Runs a FishingLine in a small world, frame by frame, and checks the list of points it keeps in
 * each state. The fixture wires tip, target, renderer and line together, and a test then moves the
 * two ends, changes the state or overwrites linePositions before it steps. Points() shows the list
 * as the last step left it, while the renderer's count shows what was drawn, which can lag one
 * frame behind. Several tests step once before they change the state, so that the line starts from
 * its single idle point at the tip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/fishing/tackle/FishingLine.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"

using ZUNT::VR::Morv::FishingLine;
using Engine::Vector3;
using State = FishingLine::State;
namespace M = Engine::Math;

namespace {

/// A line from a tip to a float over water at height 0 (no stage: the water is at 0).
class FishingLineTest : public ::testing::Test {
protected:
    FishingLineTest() {
        tip = &world.CreateObject("Tip")->GetTransform();
        target = &world.CreateObject("FloatTop")->GetTransform();
        Engine::SceneObject* object = world.CreateObject("Line");
        // Kept inactive while its parts are put together, so that lineRenderer is already set when
        // the line first becomes active.
        object->SetActive(false);
        renderer = object->AddComponent<Engine::LineRenderer>();
        line = object->AddComponent<FishingLine>();
        line->lineRenderer = renderer;
        object->SetActive(true);
        tip->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
        target->SetPosition(Vector3(0.0f, 1.5f, 0.0f));
        line->SetStartingTransform(tip);
        line->SetTargetTransform(target);
    }
    const std::vector<Vector3>& Points() const { return line->Points(); }
    // Fall distances are computed from the world's own frame time, so the expectations hold
    // whatever length a step has.
    float Dt() const { return world.time.deltaTime; }

    Engine::World world;
    Engine::Transform* tip = nullptr;
    Engine::Transform* target = nullptr;
    Engine::LineRenderer* renderer = nullptr;
    FishingLine* line = nullptr;
};

TEST_F(FishingLineTest, IdleIsOnlyTheTip) {
    world.Step();
    ASSERT_EQ(Points().size(), 1u);
    EXPECT_EQ(Points()[0], tip->Position());
    EXPECT_EQ(renderer->PositionCount(), 1);
    tip->SetPosition(Vector3(1.0f, 2.0f, 0.0f));
    world.Step();
    EXPECT_EQ(Points()[0], tip->Position()) << "point 0 follows the tip";
}

TEST_F(FishingLineTest, WithoutBothEndsNothingIsDrawn) {
    // One missing end is enough: the tip is still set here, yet the list has to be empty, not hold
    // the tip alone.
    line->SetTargetTransform(nullptr);
    world.Step();
    EXPECT_TRUE(Points().empty());
}

TEST_F(FishingLineTest, CastingLaysAPointEveryTenthOfAMetreBehindTheLure) {
    world.Step();
    line->ChangeState(State::Cast);
    // The lure still 0.05 m from the last point: no new point.
    target->SetPosition(tip->Position() + Vector3(0.0f, 0.0f, 0.05f));
    world.Step();
    ASSERT_EQ(Points().size(), 1u);
    // The lure flies off 0.25 m a frame: a point each frame.
    for (int i = 1; i <= 8; ++i) {
        // The last point lies where the lure was a frame ago, so the gap is 0.25 m each time. That
        // is more than two tenths, yet a frame adds just one point: 2 after the first pass, 9
        // after the eighth.
        target->SetPosition(tip->Position() + Vector3(0.0f, 0.0f, 0.25f * static_cast<float>(i)));
        world.Step();
        EXPECT_EQ(Points().size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(Points().back(), target->Position()) << "the far end is not smoothed";
    // The list holds 9 points by now, but the renderer got its 8 before the ninth was added.
    EXPECT_EQ(renderer->PositionCount(), 8) << "drawn as the frame before left it";
}

TEST_F(FishingLineTest, CastingWithTwoPointsTheTipDoesNotDragTheLureEnd) {
    world.Step();
    line->ChangeState(State::Cast);
    target->SetPosition(tip->Position() + Vector3(0.0f, 0.0f, 1.0f));
    world.Step();
    ASSERT_EQ(Points().size(), 2u);
    const Vector3 end = Points()[1];
    // With two points the lure end has index 1 of 1, so its share of the tip's motion is 1 - 1/1 =
    // 0 and the 0.3 m shift must leave it exactly in place.
    tip->SetPosition(tip->Position() + Vector3(0.3f, 0.0f, 0.0f));
    world.Step();
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1], end);
    EXPECT_EQ(Points()[0], tip->Position());
}

TEST_F(FishingLineTest, CastingTheTipsMotionFadesTowardTheLure) {
    world.Step();
    line->ChangeState(State::Cast);
    for (int i = 1; i <= 4; ++i) {
        target->SetPosition(Vector3(0.0f, 2.0f, 0.5f * static_cast<float>(i)));
        world.Step();
    }
    ASSERT_EQ(Points().size(), 5u);
    // A copy, because Points() returns a reference to the list that the next step changes.
    const std::vector<Vector3> before = Points();
    const Vector3 move(0.4f, 0.0f, 0.0f);
    tip->SetPosition(tip->Position() + move);
    world.Step();  // the lure stays: no new point
    ASSERT_EQ(Points().size(), 5u);
    // Moved by delta x (1 - i/4), then the first points smoothed between neighbours.
    std::vector<Vector3> expected = before;
    expected[0] = tip->Position();
    // For a shift of 0.4 m, points 1 to 4 move by 0.3, 0.2, 0.1 and 0 m. Point 0 is not weighted
    // but set to the tip itself.
    for (size_t i = 1; i < 5; ++i) expected[i] += move * (1.0f - static_cast<float>(i) / 4.0f);
    // Smoothing reads from this second copy, so each average uses neighbours as they were moved,
    // not ones already averaged.
    const std::vector<Vector3> moved = expected;
    for (size_t i = 2; i < 5; ++i) expected[i - 1] = (moved[i - 2] + moved[i]) * 0.5f;
    for (size_t i = 0; i < 5; ++i) EXPECT_LT(M::Distance(Points()[i], expected[i]), 1e-5f) << i;
}

TEST_F(FishingLineTest, OnWaterTheLineFallsOntoTheSurfaceAndStays) {
    world.Step();
    // Written straight into the line rather than cast, so that the starting heights are known: one
    // point at the water, one just above it and the far end 1 m up.
    line->linePositions = {tip->Position(), {0.0f, 0.0f, 1.0f}, {0.0f, 0.01f, 2.0f}, {0.0f, 1.0f, 3.0f}};
    line->ChangeState(State::OnWater);
    world.Step();
    const float drop = 1.8f * Dt();
    EXPECT_EQ(Points()[3].y, 1.0f - drop) << "the far end is not smoothed";
    for (int i = 0; i < 120; ++i) world.Step();
    // The far end comes down onto the water; the points near the tip keep hanging between it and the water.
    EXPECT_LE(Points()[3].y, 0.0f);
    // A point falls by whole steps while it is above the water, so the last step may carry it
    // under, but by no more than one drop.
    EXPECT_GT(Points()[3].y, -drop - 1e-5f) << "at most one step below";
    EXPECT_GT(Points()[1].y, Points()[2].y) << "the line hangs from the tip";
    // A point exactly at the water never falls: one alone beyond the smoothed stretch.
    line->smoothingSize = 1;
    // The buffer is given the new length by hand, to match smoothingSize.
    line->smoothingBuffer.assign(1, Vector3(0.0f));
    line->linePositions = {tip->Position(), {0.0f, 0.0f, 1.0f}, {0.0f, 0.01f, 2.0f}};
    world.Step();
    EXPECT_EQ(Points()[1].y, 0.0f);
    // The fall is not clamped at the surface: from 0.01 m a whole drop is taken, which ends below
    // 0.
    EXPECT_NEAR(Points()[2].y, 0.01f - drop, 1e-6f);
    EXPECT_LT(Points()[2].y, 0.0f);
    world.Step();
    EXPECT_NEAR(Points()[2].y, 0.01f - drop, 1e-6f) << "stays once below";
}

TEST_F(FishingLineTest, ReelingStraightensTheLineAndKeepsItsPoints) {
    world.Step();
    target->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    // A zigzag of 1 m to either side, so that a line left as it was would fail the check for
    // straightness.
    line->linePositions = {tip->Position(), {1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 4.0f}};
    line->ChangeState(State::Reeling);
    for (int i = 0; i < 200; ++i) world.Step();
    ASSERT_EQ(Points().size(), 5u);
    const Vector3 start = tip->Position();
    // The straight line ends lineUpdateDistance short of the target, measured back along the
    // direction from the tip.
    const Vector3 end = target->Position() - M::Normalize(target->Position() - start) * line->lineUpdateDistance;
    for (size_t i = 1; i < 5; ++i) {
        // Five points make four equal parts: point 1 belongs at a quarter of the way and point 4
        // at the end itself.
        const Vector3 desired = start + (end - start) * (static_cast<float>(i) / 4.0f);
        EXPECT_LT(M::Distance(Points()[i], desired), 1e-3f) << i;
    }
}

TEST_F(FishingLineTest, DirectIsOneStraightSegmentAndIdleCollapsesIt) {
    world.Step();
    // Starts with three points, so the size of 2 below shows that the old ones were dropped rather
    // than moved.
    line->linePositions = {tip->Position(), {1.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 2.0f}};
    line->ChangeState(State::Direct);
    target->SetPosition(Vector3(2.0f, -0.5f, 6.0f));
    world.Step();
    ASSERT_EQ(Points().size(), 2u);
    EXPECT_EQ(Points()[1], target->Position());
    target->SetPosition(Vector3(3.0f, -0.5f, 7.0f));
    world.Step();
    EXPECT_EQ(Points()[1], target->Position()) << "rebuilt each frame";
    line->ChangeState(State::Idle);
    world.Step();
    EXPECT_EQ(Points().size(), 1u);
}

} // namespace
