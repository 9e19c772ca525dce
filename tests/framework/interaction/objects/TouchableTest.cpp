/*
 * Checks how hands touch objects without a trigger: overlap alone starts a touch, and leaving ends
 * it. The manager evaluates the hands once per step and keeps one object per hand, so tests move a
 * hand, step the world and compare the enter and exit log. Stay calls are counted separately,
 * because they repeat while a touch lasts and would swamp the log. Nothing is touched before
 * Enable(), which the tests call after building their objects.
 */
#include <gtest/gtest.h>

#include "tests/framework/interaction/ControllerRigSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/input/MotionControllerContainer.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/objects/TouchCollider.h"
#include "framework/interaction/objects/TouchableObject.h"
#include "framework/interaction/objects/TouchableObjectManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

// Needs its log pointer before the first enter or exit, because the hooks use it unchecked; Make
// sets it before activation.
class RecordingTouchable : public TouchableObject {
public:
    std::vector<std::string>* log = nullptr;
    int stays = 0;

    void OnHandEnter(MotionController* controller) override {
        log->push_back(Name() + " enter " + (controller->GetHandType() == HandType::Left ? "left" : "right"));
    }
    void OnHandStay() override { ++stays; }
    void OnHandExit() override { log->push_back(Name() + " exit"); }
};


using namespace ControllerTesting;

class TouchTest : public ::testing::Test {
protected:
    // The rig is built from the world in the initialiser list, and the manager is fetched only
    // after that.
    TouchTest() : rig(world) {
        manager = TouchableObjectManager::Instance();
        // Both hands start far from everything and from each other.
        PlaceHand(Left(), {100.0f, 0.0f, 0.0f});
        PlaceHand(Right(), {-100.0f, 0.0f, 0.0f});
    }

    // A 0.4 cube, reaching 0.2 from its centre. It is wired while inactive, so the object wakes
    // with its collider reference already set.
    RecordingTouchable* Make(const std::string& name, const Vector3& position) {
        SceneObject* object = world.CreateObject(name);
        object->SetActive(false);
        object->GetTransform().SetPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize({0.4f, 0.4f, 0.4f});
        auto* touchCollider = object->AddComponent<TouchCollider>();
        touchCollider->touchCollider = box;
        auto* touchable = object->AddComponent<RecordingTouchable>();
        touchable->touchCollider = touchCollider;
        touchable->log = &log;
        object->SetActive(true);
        return touchable;
    }
    TestController* Left() { return rig.left; }
    TestController* Right() { return rig.right; }
    void PlaceHand(TestController* controller, const Vector3& position) { ControllerRig::Place(controller, position); }

    World world;
    Engine::ConsoleCapture capture{world.console};
    ControllerRig rig;
    TouchableObjectManager* manager = nullptr;
    std::vector<std::string> log;
};

} // namespace

namespace {

TEST_F(TouchTest, NothingHappensUntilTouchingIsEnabled) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    // The hand rests inside the box for several frames, so only the disabled manager keeps the log
    // empty.
    PlaceHand(Left(), {0, 0, 0});
    world.RunFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a->Touched());
}

TEST_F(TouchTest, AHandEntersStaysAndLeavesWithAVibration) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0, 0, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left"}));
    EXPECT_TRUE(a->Touched());
    EXPECT_EQ(a->Controller(), Left());
    EXPECT_EQ(manager->LeftSelectedObject(), a);
    // One buzz for the entry.
    EXPECT_EQ(Left()->vibrations, 1);
    world.RunFrames(3);
    // A lower bound, because the entry frame may or may not count as a stay as well.
    EXPECT_GE(a->stays, 3);
    PlaceHand(Left(), {50, 0, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "A exit"}));
    EXPECT_FALSE(a->Touched());
    EXPECT_EQ(a->Controller(), nullptr);
    // Remembers the count after the exit; further frames must not add to it.
    const int stays = a->stays;
    world.RunFrames(2);
    EXPECT_EQ(a->stays, stays);
}

TEST_F(TouchTest, MovingFromOneObjectToAnotherExitsTheFirstBeforeEnteringTheSecond) {
    Make("A", {0, 0, 0});
    Make("B", {5, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0, 0, 0});
    world.Step();
    // Jumps from one box into the other within a single step, so exit and enter fall in the same
    // frame and their order matters.
    PlaceHand(Left(), {5, 0, 0});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "A exit", "B enter left"}));
}

TEST_F(TouchTest, AnObjectTouchedByOneHandIsNotTakenByTheOther) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    Make("B", {0.3f, 0, 0});
    manager->Enable();
    // A covers x from -0.2 to 0.2 and B from 0.1 to 0.5. The left hand touches only A's edge,
    // while the right hand at 0.1 will reach both.
    PlaceHand(Left(), {-0.2f, 0, 0});
    world.Step();
    // A is the right hand's nearest touchable object: it touches nothing, though B overlaps it too.
    PlaceHand(Right(), {0.1f, 0, 0});
    world.Step();
    EXPECT_EQ(manager->LeftSelectedObject(), a);
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
    // Once the left hand lets go, the right hand takes A in the same frame.
    PlaceHand(Left(), {50, 0, 0});
    world.Step();
    EXPECT_EQ(manager->RightSelectedObject(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "A exit", "A enter right"}));
}

TEST_F(TouchTest, MakingATouchedObjectNoninteractableEndsItsHooksAndTheManagerExitsIt) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0, 0, 0});
    world.Step();
    // Takes effect in two stages: the component is off at once, but the exit hook and the emptied
    // slot come with the manager's next step, although the hand never moved.
    a->SetNoninteractable();
    const int stays = a->stays;
    EXPECT_FALSE(a->IsEnabled());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "A exit"}));
    // The step that delivers the exit must not count as another stay.
    EXPECT_EQ(a->stays, stays);
    EXPECT_EQ(manager->LeftSelectedObject(), nullptr);
}

TEST_F(TouchTest, ADestroyedEntryCountsAsNone) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    Make("B", {0.2f, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0.05f, 0, 0});  // overlaps both, nearer A
    world.Step();
    // The hand stays in place at 0.05, inside B's range of 0.0 to 0.4, so B becomes available once
    // A is gone. No "A exit" is logged, because the destroyed object gets no more hooks.
    world.Destroy(&a->Owner());
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "B enter left"}));
}

TEST_F(TouchTest, DisableKeepsTouchesAndExitAllObjectsEndsThem) {
    RecordingTouchable* a = Make("A", {0, 0, 0});
    RecordingTouchable* b = Make("B", {5, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0, 0, 0});
    PlaceHand(Right(), {5, 0, 0});
    world.Step();
    manager->Disable();
    // The left hand leaves A while the manager is off, so the touch is frozen rather than ended.
    PlaceHand(Left(), {50, 0, 0});
    world.RunFrames(2);
    EXPECT_TRUE(a->Touched());
    // Works while disabled and without a step, ending the left touch before the right one.
    manager->ExitAllObjects();
    EXPECT_FALSE(a->Touched());
    EXPECT_FALSE(b->Touched());
    EXPECT_EQ(log, (std::vector<std::string>{"A enter left", "B enter right", "A exit", "B exit"}));
    EXPECT_EQ(manager->LeftSelectedObject(), nullptr);
    EXPECT_EQ(manager->RightSelectedObject(), nullptr);
}

// Covers two separate reasons for a hand at the origin to be ignored: the left hand is hidden, and
// the right controller reports that it is not ready.
TEST_F(TouchTest, AHiddenHandOrAControllerThatIsNotReadyTouchesNothing) {
    Make("A", {0, 0, 0});
    manager->Enable();
    PlaceHand(Left(), {0, 0, 0});
    Left()->HideHand();
    world.Step();
    PlaceHand(Right(), {0, 0, 0});
    Right()->ready = false;
    world.Step();
    EXPECT_TRUE(log.empty());
}

} // namespace
