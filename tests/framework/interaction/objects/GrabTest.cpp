/*
 * Simulates two hands grabbing box-shaped objects frame by frame and checks which hooks fire, in
 * what order, and what sits in the manager's slot for either hand. A test builds its objects with
 * Make, enables the manager, moves a hand, sets the trigger and steps the world; the reaction
 * comes during that step. RecordingGrabbable writes hook calls into the fixture's log, so one
 * sequence shows the order across several objects. Entering takes a frame of its own before a
 * press can grab, which GrabWith accounts for.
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

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

std::string HandName(MotionController* controller) {
    return controller->GetHandType() == HandType::Left ? "left" : "right";
}

// Turns hook calls into text such as "A grab right". The log pointer is dereferenced unchecked, so
// it must be set before a hook can arrive; Make does this while the object is still inactive.
class RecordingGrabbable : public GrabbableObject {
public:
    std::vector<std::string>* log = nullptr;

    void OnEnterHand(MotionController* controller) override { log->push_back(Name() + " enter " + HandName(controller)); }
    void OnExitHand() override { log->push_back(Name() + " exit"); }
    void OnGrab(MotionController* controller) override { log->push_back(Name() + " grab " + HandName(controller)); }
    void OnRelease() override { log->push_back(Name() + " release"); }
    void OnSwapHand(MotionController* controller) override { log->push_back(Name() + " swap " + HandName(controller)); }
};

using namespace ControllerTesting;

class GrabTest : public ::testing::Test {
protected:
    // Parks the hands 100 units out on opposite sides, so that nothing is entered until a test
    // moves a hand to an object.
    GrabTest() : rig(world) {
        manager = GrabbableObjectManager::Instance();
        PlaceHand(Left(), {100.0f, 0.0f, 0.0f});
        PlaceHand(Right(), {-100.0f, 0.0f, 0.0f});
    }

    // Builds a 0.4 cube, which reaches 0.2 from its centre along the axes. The positions in the
    // tests are chosen around that reach.
    RecordingGrabbable* Make(const std::string& name, const Vector3& position, bool allowHandSwap = false,
                             bool unreleasable = false) {
        SceneObject* object = world.CreateObject(name);
        // Stays inactive during assembly, so that activation at the end finds the collider, the
        // flags and the log already wired.
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.4f, 0.4f, 0.4f});
        auto* grabCollider = object->AddComponent<GrabCollider>();
        grabCollider->grabCollider = box;
        auto* grabbable = object->AddComponent<RecordingGrabbable>();
        grabbable->grabCollider = grabCollider;
        grabbable->allowHandSwap = allowHandSwap;
        grabbable->unreleasable = unreleasable;
        grabbable->log = &log;
        object->SetActive(true);
        return grabbable;
    }
    TestController* Left() { return rig.left; }
    TestController* Right() { return rig.right; }
    void PlaceHand(TestController* controller, const Vector3& position) { ControllerRig::Place(controller, position); }
    // Only sets the state of the trigger; a press or release takes effect in the next
    // world.Step().
    void Trigger(TestController* controller, bool down) { controller->trigger->down = down; }
    /// Touches the object with the hand, then presses the trigger on the next frame.
    void GrabWith(TestController* controller, const Vector3& position) {
        PlaceHand(controller, position);
        world.Step();
        Trigger(controller, true);
        world.Step();
    }

    // Must come before capture and rig, which are constructed from it: members are initialised in
    // declaration order.
    World world;
    Engine::ConsoleCapture capture{world.console};
    ControllerRig rig;
    GrabbableObjectManager* manager = nullptr;
    std::vector<std::string> log;
};

} // namespace

namespace {
using Log = std::vector<std::string>;

TEST_F(GrabTest, NothingHappensUntilGrabbingIsEnabled) {
    RecordingGrabbable* a = Make("A", {0, 0, 0});
    GrabWith(Right(), {0, 0, 0});
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a->Grabbed());
    // An object that is not held has its component switched off; a grab turns it on and the
    // release turns it off again.
    EXPECT_FALSE(a->IsEnabled());
    // Make sets no layer, so the object got this one while it was set up, without needing
    // Enable().
    EXPECT_EQ(a->Owner().Layer(), Layers::GrabbableObject);
}

TEST_F(GrabTest, APressInTheFrameOfEnteringOnlyEntersAndALaterPressGrabs) {
    RecordingGrabbable* a = Make("A", {0, 0, 0});
    manager->Enable();
    PlaceHand(Right(), {0, 0, 0});
    // Hand and press arrive in the same frame, so the press is used up by the entry.
    Trigger(Right(), true);
    world.Step();
    EXPECT_EQ(log, (Log{"A enter right"}));
    EXPECT_FALSE(a->Grabbed());
    world.Step();  // still held down: no new press
    EXPECT_FALSE(a->Grabbed());
    // Letting go and pressing again gives a fresh press while the hand is still inside.
    Trigger(Right(), false);
    world.Step();
    Trigger(Right(), true);
    world.Step();
    EXPECT_EQ(log, (Log{"A enter right", "A grab right"}));
    EXPECT_TRUE(a->Grabbed());
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_EQ(a->Controller(), Right());
    EXPECT_EQ(manager->RightSelectedObject(), a);
}

TEST_F(GrabTest, ReleasingTheTriggerLetsGoAndANewGrabNeedsANewEntry) {
    RecordingGrabbable* a = Make("A", {0, 0, 0});
    manager->Enable();
    GrabWith(Right(), {0, 0, 0});
    Trigger(Right(), false);
    world.Step();
    EXPECT_EQ(log, (Log{"A enter right", "A grab right", "A release"}));
    EXPECT_FALSE(a->Grabbed());
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_EQ(a->Controller(), nullptr);
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
    // The release frame left the slot empty. The hand has not moved, so this frame enters A again,
    // and only the frame after it can grab.
    world.Step();
    EXPECT_EQ(log.back(), "A enter right");
    Trigger(Right(), true);
    world.Step();
    EXPECT_EQ(log.back(), "A grab right");
}

// One row of the leaving test: the flag given to the object, and whether the grab is expected to
// end.
struct LeavingCase {
    const char* name;
    bool unreleasable;
    bool released;
};

class GrabLeavingTest : public GrabTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(GrabLeavingTest, MovingTheHandOutReleasesUnlessUnreleasable) {
    RecordingGrabbable* a = Make("A", {0, 0, 0}, false, GetParam().unreleasable);
    manager->Enable();
    GrabWith(Right(), {0, 0, 0});
    // Far beyond the box edge at 0.2 while the trigger stays down, so only the distance can end
    // the grab.
    PlaceHand(Right(), {10, 0, 0});
    world.Step();
    EXPECT_EQ(a->Grabbed(), !GetParam().released);
    EXPECT_EQ(manager->RightSelectedObject() == nullptr, GetParam().released);
    // For the unreleasable object this shows that letting go of the trigger does not end the grab
    // either.
    Trigger(Right(), false);
    world.Step();
    EXPECT_EQ(a->Grabbed(), !GetParam().released);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrabLeavingTest,
                         ::testing::Values(LeavingCase{"Releasable", false, true}, LeavingCase{"Unreleasable", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrabTest, AnObjectInOneHandsSlotIsNotEnteredByTheOtherHand) {
    RecordingGrabbable* a = Make("A", {0, 0, 0});
    Make("B", {0.3f, 0, 0});
    manager->Enable();
    // A covers x from -0.2 to 0.2 and B from 0.1 to 0.5, so this hand reaches A alone. The right
    // hand at 0.1 is 0.1 from A's centre and 0.2 from B's.
    PlaceHand(Left(), {-0.2f, 0, 0});
    world.Step();
    // A is nearest to the right hand: it enters nothing, though B overlaps it as well.
    PlaceHand(Right(), {0.1f, 0, 0});
    world.RunFrames(2);
    EXPECT_EQ(manager->LeftSelectedObject(), a);
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
    EXPECT_EQ(log, (Log{"A enter left"}));
}

TEST_F(GrabTest, ReleaseAllObjectsReleasesHeldAndEnteredObjects) {
    Make("A", {0, 0, 0});
    Make("B", {5, 0, 0});
    manager->Enable();
    GrabWith(Left(), {0, 0, 0});
    PlaceHand(Right(), {5, 0, 0});
    world.Step();
    // Works at once, without a step, and handles the left slot before the right. B was only
    // entered, yet it gets OnRelease as well.
    manager->ReleaseAllObjects();
    EXPECT_EQ(log, (Log{"A enter left", "A grab left", "B enter right", "A release", "B release"}));
    EXPECT_EQ(manager->LeftSelectedObject(), nullptr);
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
}

TEST_F(GrabTest, ForceGrabReleasesWhatTheHandHeldAndFillsItsSlot) {
    RecordingGrabbable* a = Make("A", {0, 0, 0});
    RecordingGrabbable* b = Make("B", {50, 0, 0});
    manager->Enable();
    GrabWith(Right(), {0, 0, 0});
    // B is 50 units away, so it is grabbed with no enter hook before it. A must go first because
    // the slot holds a single object.
    manager->ForceGrabObject(Right(), b);
    EXPECT_EQ(log, (Log{"A enter right", "A grab right", "A release", "B grab right"}));
    EXPECT_FALSE(a->Grabbed());
    EXPECT_EQ(manager->RightSelectedObject(), b);
    manager->ForceReleaseObject(b);
    EXPECT_EQ(log.back(), "B release");
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
}

} // namespace
