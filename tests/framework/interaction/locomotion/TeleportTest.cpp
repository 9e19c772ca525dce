/*
 * Drives a teleport and snap-turn movement through simulated frames and checks where the camera
 * rig ends up, what the arc and the screen fade do meanwhile, and which callbacks fire. The
 * fixture builds a floor, a controller aimed down at it and a selector, then wires them to the
 * movement. A typical test enables the movement, requests a move and steps the world, because a
 * request only starts a move and later frames finish it. Results are read from the rig's transform
 * and from successes, failures and rotations, which the fixture's callbacks fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "framework/interaction/locomotion/MobileTeleportArc.h"
#include "framework/interaction/locomotion/MobileTeleportMarker.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "tests/support/ExpectNear.h"

using namespace ZUNT::VR;
using Engine::Vector3;
using Movement = MobileControllerMovement;

namespace {

using TestSupport::ExpectNear;

constexpr float EPS = 1e-4f;
constexpr int FLOOR_LAYER = 8;

// A simulated clock advances by the same amount on each frame, so frame counts and positions are
// repeatable. The steps used here, 1/8 and 1/64 s, are exact in binary floating point, so summing
// them adds no rounding error.
Engine::WorldOptions Options(float step) {
    Engine::WorldOptions options;
    options.clock = Engine::Clock::Simulated(step);
    return options;
}

/// A stage with a floor, a controller pointing straight down at (0, 0, 3),
/// a selector with its arc and marker, and the movement wired to it.
class TeleportTest : public ::testing::Test {
protected:
    explicit TeleportTest(float step = 0.125f) : world(Options(step)) {
        world.RegisterScene("Stage", [](Engine::World& w) { w.CreateObject("StageRoot"); });
        world.LoadScene("Stage");
        world.Step();  // from here on every frame's unscaled delta is the step
        camera = CameraManager::Instance();
        fader = ScreenFader::Instance();
        // Tests read the fade state and its alpha later, so the fader is settled before any
        // teleport begins.
        fader->SnapIn();

        Engine::SceneObject* floor = world.CreateObject("Floor");
        floor->SetLayer(FLOOR_LAYER);
        // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, the rig's
        // own height. It reaches 50 units from the origin along x and z, so a controller at z =
        // 300 has nothing below it.
        floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(100.0f, 1.0f, 100.0f));

        controller = world.CreateObject("Controller");
        // The ray straight down travels 1.5 units, inside the 1 to 10 range set below, and lands
        // on (0, 0, 3), three units from the rig at the origin.
        controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 3.0f));
        controller->GetTransform().SetForward(Vector3(0.0f, -1.0f, 0.0f));

        Engine::SceneObject* arcObject = world.CreateObject("Arc");
        arcObject->AddComponent<Engine::LineRenderer>()->SetSharedMaterial(Engine::Material::Create("Test/Arc"));
        arc = arcObject->AddComponent<MobileTeleportArc>();
        marker = world.CreateObject("Marker")->AddComponent<MobileTeleportMarker>();

        selector = world.CreateObject("Selector")->AddComponent<MobileTeleportSelector>();
        selector->controllerTransform = &controller->GetTransform();
        // All layer bits are set for the ray, while the valid mask holds only the floor's bit, 1
        // << 8 = 256.
        selector->raycastLayers = ~0;
        selector->validLayers = 1 << FLOOR_LAYER;
        selector->maxRaycastAngle = 60.0f;
        selector->minRaycastDistance = 1.0f;
        selector->maxRaycastDistance = 10.0f;
        selector->maxControllerAngle = 90.0f;
        selector->arcPeakMaxHeight = 2.0f;
        selector->arc = arc;
        selector->marker = marker;
        selector->SetEnabled(false);

        movement = world.CreateObject("Movement")->AddComponent<Movement>();
        movement->teleportSelector = selector;
        movement->teleportVelocity = 6.0f;
        movement->rotationIncrementAngle = 30.0f;
        movement->rotationDurationSecs = 0.5f;
        // The order is success with its destination, failure, then finished rotation. A test that
        // sets its own callbacks stops these records from filling and has to check the rig
        // instead.
        movement->SetCallbacks([this](const Vector3& p) { successes.push_back(p); }, [this] { ++failures; },
                               [this] { ++rotations; });
    }

    Vector3 Rig() const { return camera->CacheTransform().Position(); }
    // Degrees in the 0 to 360 range, so a 30 degree turn to the left from zero reads as 330, not
    // -30.
    float Yaw() const { return camera->CacheTransform().EulerAngles().y; }
    bool ArcShown() const { return arc->GetSceneObject()->ActiveSelf(); }
    // 1 means the view is fully covered and 0 means it is clear.
    float Alpha() { return Fade::Of(world).CurrentColor.a; }
    /// Steps until the movement is idle again; the number of frames it took.
    int RunUntilIdle(int limit = 200) {
        int frames = 0;
        // The limit keeps a move that never ends from hanging the run. An idle movement gives 0
        // frames without stepping the world.
        while (movement->Transitioning() && frames < limit) {
            world.Step();
            ++frames;
        }
        return frames;
    }

    Engine::World world;
    // Members are initialized in declaration order, so this has to stay below world, whose console
    // it takes.
    Engine::ConsoleCapture capture{world.console};
    CameraManager* camera = nullptr;
    ScreenFader* fader = nullptr;
    Engine::SceneObject* controller = nullptr;
    MobileTeleportArc* arc = nullptr;
    MobileTeleportMarker* marker = nullptr;
    MobileTeleportSelector* selector = nullptr;
    Movement* movement = nullptr;
    std::vector<Vector3> successes;
    int failures = 0;
    int rotations = 0;
};

TEST(MobileControllerMovementEasing, EveryFunctionMapsTheClampedRange) {
    using F = Movement::InterpolationFunction;
    struct Case { F f; float t; float expected; };
    // Time is clamped to 0..1 before the curve is applied: Quadratic at 3 gives 1, not 9, and
    // SquareRoot at -0.5 gives 0, not NaN. The value 9 names no function and falls back to linear,
    // 0.4 to 0.4, and a NaN time counts as 0.
    for (const Case& c : std::vector<Case>{
             {F::Linear, 0.25f, 0.25f}, {F::Quadratic, 0.5f, 0.25f}, {F::SquareRoot, 0.25f, 0.5f},
             {F::Sinusoidal, 0.5f, std::sin(0.5f * 1.5707964f)}, {F::Linear, -1.0f, 0.0f}, {F::Quadratic, 3.0f, 1.0f},
             {F::SquareRoot, -0.5f, 0.0f}, {F::Sinusoidal, 1.0f, 1.0f}, {F::Sinusoidal, 0.0f, 0.0f},
             {static_cast<F>(9), 0.4f, 0.4f}, {F::Linear, std::nanf(""), 0.0f}}) {
        EXPECT_FLOAT_EQ(c.expected, Movement::InterpolationTimeScaleValue(c.t, c.f))
            << static_cast<int>(c.f) << " at " << c.t;
    }
}

TEST_F(TeleportTest, InvalidSelectionOnlyReportsFailureAndRefreshesTheArc) {
    controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 300.0f));  // beyond the floor
    movement->Enable();
    ASSERT_FALSE(movement->IsSelectedTeleportPositionValid());
    // Moving the controller after Enable separates the old selection from a new one: z reads 400
    // below only if the refused request selected again, since no frame is stepped in between.
    controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 400.0f));
    movement->TeleportToSelectedPosition();
    EXPECT_EQ(1, failures);
    EXPECT_TRUE(successes.empty());
    EXPECT_FALSE(movement->Transitioning());
    EXPECT_FALSE(fader->IsFading()) << "no fade for a refused teleport";
    EXPECT_TRUE(ArcShown());
    EXPECT_NEAR(400.0f, movement->SelectedTeleportPosition().z, EPS) << "a fresh selection at once";
    ExpectNear(Rig(), Vector3(0.0f));
}

// Uses a finer clock so that the fade spans several frames: 0.075 s is 4.8 frames of 1/64 s,
// whereas a single 0.125 s frame would skip past it.
class InstantTeleportTest : public TeleportTest {
protected:
    InstantTeleportTest() : TeleportTest(1.0f / 64.0f) {}
};

TEST_F(InstantTeleportTest, RigJumpsWhileCoveredAndSuccessFollowsTheFadeIn) {
    movement->Enable();
    movement->TeleportToSelectedPosition();
    EXPECT_TRUE(movement->Transitioning());
    EXPECT_FALSE(ArcShown()) << "hidden while moving";
    ExpectNear(Rig(), Vector3(0.0f), "nothing moves before the view is covered");

    // Each holds the time of the first frame on which its event was seen and stays empty until
    // then.
    std::optional<float> movedAt, succeededAt;
    float alphaAtMove = -1.0f;
    float elapsed = 0.0f;
    // 40 frames are 0.625 s, ample for the whole sequence, so a missing success ends the loop and
    // fails the assertion after it.
    for (int i = 0; i < 40 && !succeededAt; ++i) {
        world.Step();
        elapsed += 1.0f / 64.0f;
        // The rig jumps from z = 0 to z = 3 without stops between, so any threshold between the
        // two detects the move. Alpha is sampled on that same frame.
        if (!movedAt && Rig().z > 1.0f) {
            movedAt = elapsed;
            alphaAtMove = Alpha();
        }
        if (!successes.empty()) succeededAt = elapsed;
        if (!succeededAt) {
            EXPECT_TRUE(successes.empty());
        }
    }
    ASSERT_TRUE(movedAt && succeededAt);
    EXPECT_FLOAT_EQ(1.0f, alphaAtMove) << "jump only with the view fully faded";
    EXPECT_GE(*movedAt, 0.075f);
    // The first frame at or past 0.075 s is the fifth, at 0.078125 s. The bound of 0.10625 s also
    // admits the sixth, at 0.09375 s, but not the seventh.
    EXPECT_LT(*movedAt, 0.075f + 2.0f / 64.0f);
    // Times are seen only at frame ends, so one frame of slack is taken off: 0.05 + 0.075 -
    // 0.015625 = 0.109375 s, or seven frames.
    EXPECT_GE(*succeededAt - *movedAt, 0.05f + 0.075f - 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(0.0f, Alpha()) << "the view is clear when success is reported";
    ASSERT_EQ(1u, successes.size());
    ExpectNear(successes[0], Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(Rig(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_FALSE(movement->Transitioning());
    EXPECT_TRUE(ArcShown());
}

// The destination has to be fixed when the teleport is requested. Clear runs before the rig has
// moved, yet both the move and the report must still use (0, 0, 3).
TEST_F(InstantTeleportTest, ClearDuringTheFadeStillMovesToTheReportedPlace) {
    movement->Enable();
    movement->TeleportToSelectedPosition();
    movement->Clear();
    RunUntilIdle();
    ASSERT_EQ(1u, successes.size());
    ExpectNear(successes[0], Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(Rig(), successes[0], "the rig stands where the report says");
}

TEST_F(TeleportTest, InterpolatedTeleportMovesAtItsVelocityOnUnscaledTime) {
    movement->teleportMovementType = Movement::MovementType::Interpolated;
    // With a scale of 0 the scaled delta is 0 on each frame, so a move driven by it would never
    // advance.
    world.time.timeScale = 0.0f;  // a paused game does not slow the move
    movement->Enable();
    movement->TeleportToSelectedPosition();
    // 3 units at 6 per second: 0.5 s, a quarter per 0.125 s frame, the first at once.
    for (float z : {0.75f, 1.5f, 2.25f, 3.0f}) {
        // The check comes before the step, so 0.75 is reached inside the request itself. On the
        // last pass the rig already stands at 3.0 while success is still unreported.
        EXPECT_NEAR(z, Rig().z, EPS);
        EXPECT_TRUE(successes.empty());
        world.Step();
    }
    ASSERT_EQ(1u, successes.size()) << "success one frame after reaching the destination";
    ExpectNear(successes[0], Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(Rig(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_FALSE(movement->Transitioning());
}

// The distance is 0, so the duration is 0 / 6 = 0 s. Such a move must still end properly, with its
// success on the next frame and not inside the request.
TEST_F(TeleportTest, InterpolatedTeleportToTheRigsOwnPlaceEndsAfterOneStep) {
    movement->teleportMovementType = Movement::MovementType::Interpolated;
    controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
    movement->Enable();
    movement->TeleportToSelectedPosition();
    EXPECT_TRUE(successes.empty());
    world.Step();
    EXPECT_EQ(1u, successes.size());
    EXPECT_FALSE(movement->Transitioning());
}

TEST_F(TeleportTest, RequestsDuringAMoveAreIgnored) {
    movement->teleportMovementType = Movement::MovementType::Interpolated;
    movement->rotationMovementType = Movement::MovementType::Interpolated;
    struct Case { bool teleportFirst; bool teleportSecond; };
    // Covers each pairing of running move and second request. Both kinds of move last 0.5 s, or
    // four frames, so the second request after one step arrives while the first is still running.
    for (const Case& c : std::vector<Case>{{true, true}, {true, false}, {false, true}, {false, false}}) {
        successes.clear();
        rotations = failures = 0;
        movement->Enable();
        auto request = [&](bool teleport) {
            if (teleport) movement->TeleportToSelectedPosition();
            else movement->Rotate(Movement::RotationDirection::Right);
        };
        request(c.teleportFirst);
        world.Step();
        request(c.teleportSecond);
        RunUntilIdle();
        // A request that was queued instead of dropped would start now and show up in the counts.
        world.RunFrames(10);
        EXPECT_EQ(c.teleportFirst ? 1u : 0u, successes.size()) << c.teleportFirst << c.teleportSecond;
        EXPECT_EQ(c.teleportFirst ? 0 : 1, rotations) << c.teleportFirst << c.teleportSecond;
        // An ignored request is not reported as a failure, unlike one with an invalid selection.
        EXPECT_EQ(0, failures);
        // Without the reset the next teleport would start at its own destination and end after one
        // step, so the second request would no longer fall within a move.
        camera->ResetTransform();
    }
}

// The running move finishes and reports success, but its end must not bring back the arc that was
// switched off on the way.
TEST_F(TeleportTest, DisableTeleportDuringAMoveKeepsTheArcHidden) {
    movement->teleportMovementType = Movement::MovementType::Interpolated;
    movement->Enable();
    movement->TeleportToSelectedPosition();
    movement->DisableTeleport();
    RunUntilIdle();
    EXPECT_EQ(1u, successes.size());
    EXPECT_FALSE(ArcShown());
    EXPECT_FALSE(selector->IsEnabled());
}

TEST_F(TeleportTest, SuccessCallbackCanHideTheArcAgain) {
    // A DisableTeleport made from inside the callback must have the last word over the arc being
    // shown again at the end of a move.
    movement->SetCallbacks([this](const Vector3&) { movement->DisableTeleport(); }, {}, {});
    movement->Enable();
    movement->TeleportToSelectedPosition();
    RunUntilIdle();
    EXPECT_FALSE(ArcShown());
    ExpectNear(Rig(), Vector3(0.0f, 0.0f, 3.0f));
}

TEST_F(TeleportTest, SnapTurnsByTheIncrement) {
    struct Case { Movement::MovementType type; Movement::RotationDirection dir; float yaw; };
    using T = Movement::MovementType;
    using D = Movement::RotationDirection;
    for (const Case& c : std::vector<Case>{{T::Instantaneous, D::Left, 330.0f}, {T::Instantaneous, D::Right, 30.0f},
                                           {T::Interpolated, D::Left, 330.0f}, {T::Interpolated, D::Right, 30.0f}}) {
        camera->ResetTransform();
        rotations = 0;
        movement->rotationMovementType = c.type;
        movement->rotationInterpolationFunction = Movement::InterpolationFunction::Sinusoidal;
        // Rotation is enabled on its own, which lets the end of the test show that a finished turn
        // does not bring up the arc.
        movement->EnableRotation();
        movement->Rotate(c.dir);
        // Holds for both types: even an instantaneous turn is still in progress when Rotate
        // returns.
        EXPECT_TRUE(movement->Transitioning());
        const int frames = RunUntilIdle();
        EXPECT_EQ(1, rotations);
        EXPECT_NEAR(c.yaw, Yaw(), 1e-3f) << static_cast<int>(c.type) << static_cast<int>(c.dir);
        if (c.type == T::Interpolated) {
            EXPECT_EQ(4, frames) << "0.5 s in 0.125 s steps, success one frame later";
        }
    }
    EXPECT_FALSE(ArcShown()) << "turning with teleport disabled never shows the arc";
    EXPECT_TRUE(successes.empty());
}

// Requests made before Enable, or after Disable, are dropped without any callback, so callers get
// no failure to react to.
TEST_F(TeleportTest, DisabledRequestsDoNothing) {
    movement->TeleportToSelectedPosition();
    movement->Rotate(Movement::RotationDirection::Left);
    EXPECT_FALSE(movement->Transitioning());
    world.RunFrames(5);
    // Neither count can be negative, so a zero sum means both are zero.
    EXPECT_EQ(0, failures + rotations);
    EXPECT_TRUE(successes.empty());

    movement->Enable();
    movement->Disable();
    EXPECT_FALSE(movement->TeleportEnabled());
    EXPECT_FALSE(movement->RotationEnabled());
    movement->TeleportToSelectedPosition();
    EXPECT_FALSE(movement->Transitioning());
}

// Empty callbacks have to be skipped, not invoked, at the end of both a teleport and a turn, and
// nothing may be written to the console.
TEST_F(TeleportTest, MovesWithoutCallbacksCompleteSilently) {
    movement->SetCallbacks({}, {}, {});
    movement->Enable();
    movement->TeleportToSelectedPosition();
    RunUntilIdle();
    EXPECT_FALSE(movement->Transitioning());
    ExpectNear(Rig(), Vector3(0.0f, 0.0f, 3.0f));
    movement->Rotate(Movement::RotationDirection::Right);
    RunUntilIdle();
    EXPECT_FALSE(movement->Transitioning());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(TeleportTest, MovementDestroyedDuringTheFadeIsNotCalledBack) {
    movement->Enable();
    movement->TeleportToSelectedPosition();
    world.Destroy(movement->GetSceneObject());
    // Ten frames are 1.25 s, well past the time the fade and jump would need, so a late
    // continuation of the destroyed movement would show as a moved rig or a success.
    world.RunFrames(10);
    EXPECT_TRUE(successes.empty());
    ExpectNear(Rig(), Vector3(0.0f));
}

} // namespace
