/*
 * Tests the teleporter that turns one confirm button and a thumb position into either a teleport
 * or a turn. Each frame the test sets the touch position and the button state, then steps the
 * world. A release teleports to the selector's current target or turns the camera, and the outcome
 * comes back through the success, failure and rotation callbacks. Moves are interpolated, so a
 * test settles for some frames before it counts results. The hub is not initialised here, so tests
 * call UpdateTeleport themselves when the controller or the criteria change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/scene/ScreenFader.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/interaction/locomotion/FishingTeleporter.h"
#include "framework/interaction/input/IControllerTouchpad.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/locomotion/MobileControllerMovement.h"
#include "framework/interaction/locomotion/MobileTeleportArc.h"
#include "framework/interaction/locomotion/MobileTeleportMarker.h"
#include "framework/interaction/locomotion/MobileTeleportSelector.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

using namespace ZUNT::VR;
using Engine::Vector3;
using Movement = MobileControllerMovement;
using Criteria = MobileTeleportSelector::AdditionalPositionValidCriteria;

namespace {

constexpr float EPS = 1e-4f;
constexpr int FLOOR_LAYER = 8;

/// A touch surface whose touch position the test sets.
class FakeTouchpad : public IControllerTouchpad {
public:
    // The middle of the pad, where a release teleports.
    Engine::Vector2 position{0.5f, 0.5f};
    InputMode GetInputMode() const override { return InputMode::MotionController; }
    bool Pressed() const override { return false; }
    bool Holding() const override { return false; }
    bool Released() const override { return false; }
    bool Swiped() const override { return false; }
    bool SwipeLimbo() const override { return false; }
    // Reports touch input while the press and swipe queries stay false: the pad supplies a
    // position, and presses come from the confirm binding alone.
    bool AnyInput() const override { return true; }
    Engine::Vector2 TouchPosition() const override { return position; }
    Engine::Vector2 TouchDeltaPosition() const override { return {}; }
    Engine::Vector2 TouchTotalDeltaPosition() const override { return {}; }
    Engine::Vector2 SwipeDirection() const override { return {}; }
};

Engine::WorldOptions Options() {
    Engine::WorldOptions options;
    // Each step lasts exactly 0.125 s. A turn of 0.1 s fits into one frame, and a teleport at 100
    // units per second can cover 12.5 units in one.
    options.clock = Engine::Clock::Simulated(0.125f);
    return options;
}

/// A floor, a controller pointing down at (0, 0, 3), a selector, the movement
/// (interpolated teleports and turns) and the teleporter, with the confirm
/// button and the touch position driven by the test.
class FishingTeleporterTest : public ::testing::Test {
protected:
    FishingTeleporterTest() : world(Options()) {
        world.RegisterScene("Stage", [](Engine::World& w) { w.CreateObject("StageRoot"); });
        world.LoadScene("Stage");
        world.Step();
        camera = CameraManager::Instance();
        ScreenFader::Instance()->SnapIn();

        input = InputManager::Instance();
        // No controllers here: the bindings bind nothing but the test's touchpad.
        input->inputBindings = std::make_shared<InputBindings>();
        input->inputBindings->touchpad.Add(touchpad);

        Engine::SceneObject* floor = world.CreateObject("Floor");
        floor->SetLayer(FLOOR_LAYER);
        floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(100.0f, 1.0f, 100.0f));

        controller = world.CreateObject("Controller");
        controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 3.0f));
        controller->GetTransform().SetForward(Vector3(0.0f, -1.0f, 0.0f));

        Engine::SceneObject* arcObject = world.CreateObject("Arc");
        arcObject->AddComponent<Engine::LineRenderer>();
        arc = arcObject->AddComponent<MobileTeleportArc>();

        selector = world.CreateObject("Selector")->AddComponent<MobileTeleportSelector>();
        selector->controllerTransform = &controller->GetTransform();
        // Rays hit all layers, but a target counts as valid on the floor layer alone: the mask is
        // 1 << 8.
        selector->raycastLayers = ~0;
        selector->validLayers = 1 << FLOOR_LAYER;
        // The controller points straight down from 1.5, which gives the shortest ray of 1 unit. It
        // ends 0.5 above the floor, and the selector drops a second ray from there.
        selector->minRaycastDistance = 1.0f;
        selector->maxRaycastDistance = 10.0f;
        selector->maxControllerAngle = 90.0f;
        selector->arcPeakMaxHeight = 2.0f;
        selector->arc = arc;
        selector->marker = world.CreateObject("Marker")->AddComponent<MobileTeleportMarker>();

        movement = world.CreateObject("Movement")->AddComponent<Movement>();
        movement->teleportSelector = selector;
        movement->teleportMovementType = Movement::MovementType::Interpolated;
        movement->teleportVelocity = 100.0f;
        movement->rotationMovementType = Movement::MovementType::Interpolated;
        movement->rotationIncrementAngle = 30.0f;
        movement->rotationDurationSecs = 0.1f;

        teleporter = world.CreateObject("Teleporter")->AddComponent<FishingTeleporter>();
        teleporter->SetCallbacks([this](const Vector3& p) { successes.push_back(p); }, [this] { ++failures; },
                                 [this] { ++rotations; });
        teleporter->Disable();  // as the game's facade does when it starts
    }

    /// One frame with the confirm button in that state and the thumb at x.
    void Frame(ButtonBinding::State state, float x = 0.5f) {
        touchpad->position = Engine::Vector2(x, 0.5f);
        // Has to be set before the step, which is when the teleporter reads it. It is put back to
        // None afterwards because an uninitialised hub does not step its bindings, and the state
        // would otherwise last into later frames.
        input->inputBindings->confirmButton.state = state;
        world.Step();
        input->inputBindings->confirmButton.state = ButtonBinding::State::None;
    }
    void Press(float x = 0.5f) { Frame(ButtonBinding::State::Pressed, x); }
    void Release(float x = 0.5f) { Frame(ButtonBinding::State::Released, x); }
    // Six frames are 0.75 s, more than the 0.1 s turn and the few hundredths of a second a 3-unit
    // move takes at 100 units per second.
    void Settle() { world.RunFrames(6); }
    // Degrees from 0 to 360, so a turn of 30 to the left reads as 330 and not as -30.
    float Yaw() const { return camera->CacheTransform().EulerAngles().y; }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    std::shared_ptr<FakeTouchpad> touchpad = std::make_shared<FakeTouchpad>();
    CameraManager* camera = nullptr;
    InputManager* input = nullptr;
    Engine::SceneObject* controller = nullptr;
    MobileTeleportArc* arc = nullptr;
    MobileTeleportSelector* selector = nullptr;
    Movement* movement = nullptr;
    FishingTeleporter* teleporter = nullptr;
    std::vector<Vector3> successes;
    int failures = 0;
    int rotations = 0;
};

TEST_F(FishingTeleporterTest, ReleaseTeleportsInTheMiddleAndTurnsAtTheEdges) {
    struct Case { float x; int successes; int rotations; float yaw; };
    // The limits themselves, 0.3 and 0.7, still teleport; a turn needs a thumb beyond them. At 0.2
    // the camera turns by -30, read as 330, and at 0.8 by +30.
    for (const Case& c : std::vector<Case>{{0.5f, 1, 0, 0.0f}, {0.2f, 0, 1, 330.0f}, {0.8f, 0, 1, 30.0f},
                                           {0.3f, 1, 0, 0.0f}, {0.7f, 1, 0, 0.0f}}) {
        successes.clear();
        rotations = 0;
        // Without the reset the yaw would add up from row to row, and the target would be reached
        // from a different place.
        camera->ResetTransform();
        teleporter->Disable();
        teleporter->Enable();
        Press(c.x);
        Release(c.x);
        Settle();
        EXPECT_EQ(c.successes, static_cast<int>(successes.size())) << "x " << c.x;
        EXPECT_EQ(c.rotations, rotations) << "x " << c.x;
        EXPECT_NEAR(c.yaw, Yaw(), 1e-3f) << "x " << c.x;
        EXPECT_EQ(0, failures);
    }
}

TEST_F(FishingTeleporterTest, ReleaseWithoutASeenPressTeleportsInsteadOfTurning) {
    teleporter->Enable();
    // 0.1 lies in the turning zone, but no press was seen since Enable, and a turn needs one. The
    // release falls back to a teleport.
    Release(0.1f);
    Settle();
    EXPECT_EQ(1u, successes.size());
    EXPECT_EQ(0, rotations);
}

TEST_F(FishingTeleporterTest, TurnOnlyNeedsANewPressAfterDisableTeleport) {
    teleporter->Enable();
    Press(0.9f);
    // Leaves turning as the sole action and hides the arc. The press just seen no longer counts,
    // so the release below does nothing.
    teleporter->DisableTeleport();
    EXPECT_FALSE(arc->GetSceneObject()->ActiveSelf());
    Release(0.9f);  // the press began before turning alone was on
    Settle();
    EXPECT_EQ(0, rotations);
    Press(0.9f);
    Release(0.9f);
    Settle();
    EXPECT_EQ(1, rotations);
    EXPECT_TRUE(successes.empty()) << "no teleport with teleporting off";
    EXPECT_FALSE(arc->GetSceneObject()->ActiveSelf());
}

TEST_F(FishingTeleporterTest, TeleportOnlyTeleportsOnEveryRelease) {
    teleporter->Enable();
    // Called after Enable, this switches turning off: the press and release at 0.1, which would
    // have turned the camera, now teleport.
    teleporter->EnableTeleport();
    Press(0.1f);
    Release(0.1f);
    Settle();
    EXPECT_EQ(1u, successes.size());
    EXPECT_EQ(0, rotations);
}

TEST_F(FishingTeleporterTest, ReleaseDuringAMoveDoesNothing) {
    teleporter->Enable();
    Release(0.5f);
    ASSERT_TRUE(movement->Transitioning() || !successes.empty());
    movement->teleportVelocity = 1.0f;  // the next one takes a while
    Settle();
    // Removes the first teleport's entry, so the count at the end covers the slow move and
    // whatever was pressed during it.
    successes.clear();
    controller->GetTransform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
    selector->UpdateTeleport();  // this stage has no initialised rig, so selections are made by hand
    Release(0.5f);  // from z 3 back to 0 at one unit per second
    ASSERT_TRUE(movement->Transitioning());
    // A complete turn gesture and another teleport release, all while the move is running. None of
    // them may act now or be queued for later.
    Press(0.2f);
    Release(0.2f);
    Release(0.5f);
    // The move covers 3 units at 1 unit per second, which is 24 frames of 0.125 s. Thirty frames
    // let it finish and would also reveal a queued action.
    world.RunFrames(30);
    EXPECT_EQ(1u, successes.size());
    EXPECT_EQ(0, rotations);
}

TEST_F(FishingTeleporterTest, EnableTeleportAfterDisableSelectsButReadsNoReleases) {
    // The fixture left the teleporter disabled. This call shows the arc and makes a selection, but
    // releases are not read until Enable.
    teleporter->EnableTeleport();
    EXPECT_TRUE(arc->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(teleporter->IsTeleportPositionValid());
    Release(0.5f);
    Settle();
    EXPECT_TRUE(successes.empty());
    teleporter->Enable();
    Release(0.5f);
    Settle();
    EXPECT_EQ(1u, successes.size());
}

TEST_F(FishingTeleporterTest, DisableDropsCriteriaAndTheyApplyAnewAfterEnable) {
    int asked = 0;
    // Refuses each position and counts how often it was asked, so a test can tell a dropped
    // criterion from one that agreed.
    struct Judge {
        int* asked;
        bool Check(const Vector3&) { ++*asked; return false; }
    } judge{&asked};
    teleporter->Enable();
    teleporter->AddTeleportPositionValidCriteria(Criteria::Bind(judge, &Judge::Check));
    // The same object and method again: the criterion is replaced and not held twice, so the list
    // has one entry.
    teleporter->AddTeleportPositionValidCriteria(Criteria::Bind(judge, &Judge::Check));
    selector->UpdateTeleport();  // criteria apply from the next selection
    Release(0.5f);
    // A refusal is reported in the frame of the release. Nothing moves, so there is no need to
    // settle first.
    EXPECT_EQ(1, failures) << "refused by the criterion";
    EXPECT_EQ(1u, selector->PositionValidCriteria().size());

    teleporter->Disable();
    EXPECT_TRUE(selector->PositionValidCriteria().empty());
    teleporter->Enable();
    asked = 0;
    Release(0.5f);
    Settle();
    // Enable does not bring the dropped criterion back: the judge is not asked, and the release
    // succeeds.
    EXPECT_EQ(0, asked);
    EXPECT_EQ(1u, successes.size());

    teleporter->AddTeleportPositionValidCriteria(Criteria::Bind(judge, &Judge::Check));
    asked = 0;
    selector->UpdateTeleport();
    EXPECT_EQ(1, asked) << "held once";
    Release(0.5f);
    // The counter is not reset in this test: one failure from the first refusal and one from this
    // release.
    EXPECT_EQ(2, failures);
}

TEST_F(FishingTeleporterTest, TeleportPositionIsRaisedByTheCalibratedEyeLevel) {
    teleporter->EnableTeleport();
    const Vector3 floorPoint = movement->SelectedTeleportPosition();
    EXPECT_NEAR(0.0f, teleporter->GetTeleportPosition().y - floorPoint.y, EPS) << "no camera yet: no offset";

    VRCamera* vrCamera = world.CreateObject("Camera")->AddComponent<VRCamera>();
    vrCamera->calibratedEyeLevelOffset = 0.2f;
    // Connected by hand; until then the camera manager has no camera and the offset counts as
    // zero.
    camera->vrCamera = vrCamera;
    // The offset affects the height alone: y rises by 0.2 while x and z stay those of the selected
    // floor point.
    const Vector3 raised = teleporter->GetTeleportPosition();
    EXPECT_NEAR(floorPoint.x, raised.x, EPS);
    EXPECT_NEAR(floorPoint.y + 0.2f, raised.y, EPS);
    EXPECT_NEAR(floorPoint.z, raised.z, EPS);
}

} // namespace
