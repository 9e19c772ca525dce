/*
 * Checks what a held PickUpObject does to its transform, physics and trigger zones, from the grab
 * through carrying to a drop, a throw or a hand-over. Make assembles a body with a separate child
 * zone for grabbing and, on request, a larger one for swapping hands. The tests then move hands
 * and triggers and step the world, since attaching, following and releasing happen within a frame.
 * The manager is enabled from the start, so an overlapping hand enters an object without further
 * setup.
 */
#include <gtest/gtest.h>

#include "tests/framework/interaction/ControllerRigSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/interaction/objects/GrabCollider.h"
#include "framework/interaction/objects/GrabbableObject.h"
#include "framework/interaction/objects/GrabbableObjectManager.h"
#include "framework/interaction/objects/HandSwapCollider.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/objects/PickUpObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

using namespace ControllerTesting;

// Keeps the world, the two-hand rig and the manager for one test. World is declared first because
// capture and rig are built from it.
class PickUpTest : public ::testing::Test {
protected:
    PickUpTest() : rig(world) {
        manager = GrabbableObjectManager::Instance();
        manager->Enable();
        PlaceHand(Left(), {100.0f, 0.0f, 0.0f});
        PlaceHand(Right(), {-100.0f, 0.0f, 0.0f});
    }

    /// A 0.2 x 0.4 x 0.6 body with a grab zone and, when asked, a hand-over zone around it.
    PickUpObject* Make(const Vector3& position, bool allowHandSwap = false) {
        SceneObject* object = world.CreateObject("Ball");
        // Kept inactive until the references are assigned, so that the object wakes with its
        // zones, rigidbody and body collider in place.
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* body = object->AddComponent<Engine::BoxCollider>();
        body->SetSize({0.2f, 0.4f, 0.6f});
        auto* rigidbody = object->AddComponent<Engine::Rigidbody>();
        // Without gravity the ball stays where it was put, and a velocity measured after a release
        // comes from the throw alone.
        rigidbody->SetUseGravity(false);
        // The zone is a child, so it travels with the body. It reaches 0.4 from the centre, and
        // the optional swap zone reaches 0.5.
        SceneObject* grabZone = world.CreateObject("GrabZone", object);
        auto* grabBox = grabZone->AddComponent<Engine::BoxCollider>();
        grabBox->SetSize({0.8f, 0.8f, 0.8f});
        auto* grabCollider = grabZone->AddComponent<GrabCollider>();
        grabCollider->grabCollider = grabBox;
        HandSwapCollider* swapCollider = nullptr;
        if (allowHandSwap) {
            SceneObject* swapZone = world.CreateObject("SwapZone", object);
            auto* swapBox = swapZone->AddComponent<Engine::BoxCollider>();
            swapBox->SetSize({1.0f, 1.0f, 1.0f});
            swapCollider = swapZone->AddComponent<HandSwapCollider>();
            swapCollider->handSwapCollider = swapBox;
        }
        auto* pickUp = object->AddComponent<PickUpObject>();
        pickUp->grabCollider = grabCollider;
        pickUp->handSwapCollider = swapCollider;
        pickUp->allowHandSwap = allowHandSwap;
        pickUp->physicsRigidbody = rigidbody;
        pickUp->physicsCollider = body;
        // With this off the object snaps onto the hand's anchor when grabbed instead of keeping
        // its offset; the attach test relies on it.
        pickUp->keepTransformValuesOnHold = false;
        object->SetActive(true);
        // Gives the new object one frame of its own before the test moves a hand.
        world.Step();
        return pickUp;
    }
    TestController* Left() { return rig.left; }
    TestController* Right() { return rig.right; }
    void PlaceHand(TestController* controller, const Vector3& position) { ControllerRig::Place(controller, position); }
    void Trigger(TestController* controller, bool down) { controller->trigger->down = down; }
    void GrabWith(TestController* controller, const Vector3& position) {
        PlaceHand(controller, position);
        world.Step();
        Trigger(controller, true);
        world.Step();
    }
    // Also returns false when the object has no swap zone, so it can be called on objects made
    // without one.
    static bool SwapZoneOn(PickUpObject* pickUp) {
        return pickUp->handSwapCollider && pickUp->handSwapCollider->handSwapCollider->IsEnabled();
    }

    World world;
    Engine::ConsoleCapture capture{world.console};
    ControllerRig rig;
    GrabbableObjectManager* manager = nullptr;
};

constexpr float EPS = 1e-4f;

TEST_F(PickUpTest, TheRadiusIsTheMeanHalfExtentOfThePhysicalCollider) {
    PickUpObject* ball = Make({0, 0, 0});
    // The half extents are 0.1, 0.2 and 0.3, and their mean is 0.6 / 3 = 0.2.
    EXPECT_NEAR(ball->BoundsValue(), 0.2f, EPS);
}

TEST_F(PickUpTest, GrabbingAttachesToTheAnchorAndSwitchesPhysicsOffAndReleasingBack) {
    // Starts 0.1 away from the hand, so the zero distance to the anchor below proves that the ball
    // was moved there.
    PickUpObject* ball = Make({0.1f, 0, 0}, true);
    EXPECT_FALSE(SwapZoneOn(ball));
    GrabWith(Left(), {0, 0, 0});
    ASSERT_TRUE(ball->Grabbed());
    EXPECT_EQ(ball->GetTransform().Parent(), Left()->Hand()->HoldAnchor());
    EXPECT_NEAR(glm::length(ball->GetTransform().Position() - Left()->Hand()->HoldAnchor()->Position()), 0.0f, EPS);
    EXPECT_TRUE(ball->physicsRigidbody->IsKinematic());
    EXPECT_TRUE(SwapZoneOn(ball));
    Trigger(Left(), false);
    world.Step();
    EXPECT_FALSE(ball->Grabbed());
    // The ball was created without a parent, and the release detaches it from the anchor again.
    EXPECT_EQ(ball->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(ball->physicsRigidbody->IsKinematic());
    EXPECT_FALSE(SwapZoneOn(ball));
}

TEST_F(PickUpTest, WithoutHandSwapTheHandOverZoneStaysOff) {
    PickUpObject* ball = Make({0, 0, 0}, false);
    SceneObject* zone = world.CreateObject("Zone", &ball->Owner());
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    auto* swap = zone->AddComponent<HandSwapCollider>();
    swap->handSwapCollider = box;
    // Attached only after the ball woke, with hand swap still disallowed, so the grab must leave
    // this zone as it was created.
    ball->handSwapCollider = swap;
    GrabWith(Left(), {0, 0, 0});
    ASSERT_TRUE(ball->Grabbed());
    EXPECT_TRUE(box->IsEnabled());  // never touched by the object
    EXPECT_EQ(swap->TargetObject(), nullptr);
}

TEST_F(PickUpTest, ReleasedAfterStandingStillItSimplyDrops) {
    PickUpObject* ball = Make({0, 0, 0});
    GrabWith(Left(), {0, 0, 0});
    // Fills the recent movement with frames at rest, so nothing is left to throw with.
    world.RunFrames(6);
    Trigger(Left(), false);
    world.Step();
    EXPECT_NEAR(glm::length(ball->physicsRigidbody->Velocity()), 0.0f, EPS);
}

TEST_F(PickUpTest, ASwingThrowsWithNineTimesTheLastFourStepsOverTheMass) {
    PickUpObject* ball = Make({0, 0, 0});
    ball->physicsRigidbody->SetMass(2.0f);
    GrabWith(Left(), {0, 0, 0});
    // Six steps of 0.1 exceed the four that count, so the first two drop out and the delta is 4 *
    // 0.1 = 0.4.
    for (int i = 1; i <= 6; ++i) {
        PlaceHand(Left(), {0.1f * static_cast<float>(i), 0, 0});
        world.Step();
    }
    EXPECT_NEAR(ball->GetDeltaPosition().x, 0.4f, EPS);
    Trigger(Left(), false);
    world.Step();
    // 0.4 * 9 / 2 = 1.8. The hand stands still in the release frame, yet that frame does not
    // shrink the throw.
    EXPECT_NEAR(ball->physicsRigidbody->Velocity().x, 0.4f * 9.0f / 2.0f, 1e-3f);
}

// One row of the wall test: the flag passed through the manager, and the x where the ball should
// end up.
struct WallCase {
    const char* name;
    bool ignoreCollisionCheck;
    float expectedX;
};

class PickUpWallTest : public PickUpTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PickUpWallTest, AHeldObjectStopsItsRadiusShortOfAWallUnlessTheCheckIsOff) {
    SceneObject* wall = world.CreateObject("Wall");
    wall->SetLayer(Layers::Wall);
    wall->GetTransform().SetPosition({1.0f, 0, 0});
    // The wall is 0.2 thick around x = 1.0, so its near face lies at 0.9.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 2.0f, 2.0f});
    PickUpObject* ball = Make({0, 0, 0});
    GrabWith(Left(), {0, 0, 0});
    ASSERT_TRUE(ball->Grabbed());
    // Called while the ball is held: the manager passes the flag on to an existing object, and it
    // applies from the next step.
    manager->IgnoreCollisionOnPickUpObjects(GetParam().ignoreCollisionCheck);
    EXPECT_EQ(ball->ignoreCollisionCheck, GetParam().ignoreCollisionCheck);
    // When stopped at 0.7 the ball's grab zone extends to 1.1, which still contains the hand at
    // 1.0. Otherwise leaving the zone would release the ball and spoil the measurement.
    PlaceHand(Left(), {1.0f, 0, 0});  // into the wall; the grab zone still reaches the hand
    world.Step();
    EXPECT_NEAR(ball->GetTransform().Position().x, GetParam().expectedX, 1e-3f);
}

// With the check on, the ball stops its 0.2 radius before the face at 0.9, so at 0.7. With it off,
// the ball follows the hand to 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, PickUpWallTest,
                         ::testing::Values(WallCase{"Checked", false, 0.9f - 0.2f}, WallCase{"Ignored", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpTest, TheOtherHandTakesTheObjectOverInTheHandOverZone) {
    PickUpObject* ball = Make({0, 0, 0}, true);
    GrabWith(Left(), {0, 0, 0});
    ASSERT_TRUE(ball->Grabbed());
    // 0.3 from the centre lies inside the swap zone's reach of 0.5. This frame brings the hand in,
    // and the press follows in the next one.
    PlaceHand(Right(), {0.3f, 0, 0});
    world.Step();
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);  // in the left hand's slot
    Trigger(Right(), true);
    world.Step();
    EXPECT_TRUE(ball->Grabbed());
    EXPECT_EQ(ball->Controller(), Right());
    EXPECT_EQ(manager->LeftSelectedObject(), nullptr);
    EXPECT_EQ(ball->GetTransform().Parent(), Right()->Hand()->HoldAnchor());
    // The left hand has already given the ball up, so asking it to release finds nothing.
    EXPECT_EQ(Left()->ReleaseHeldObject(), nullptr);
    // The right hand's slot takes it over by its own check, and the left trigger no longer matters.
    Trigger(Left(), false);
    world.RunFrames(2);
    EXPECT_EQ(manager->RightSelectedObject(), ball);
    EXPECT_TRUE(ball->Grabbed());
    // Ownership has fully moved: the right trigger now ends the hold, as the left one would have
    // before.
    Trigger(Right(), false);
    world.Step();
    EXPECT_FALSE(ball->Grabbed());
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
}

TEST_F(PickUpTest, NoninteractableSwitchesBothTriggersOff) {
    PickUpObject* ball = Make({0, 0, 0}, true);
    ball->SetNoninteractable();
    EXPECT_FALSE(ball->grabCollider->grabCollider->IsEnabled());
    EXPECT_FALSE(SwapZoneOn(ball));
    // Switching the zones off must not write anything to the console either.
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
