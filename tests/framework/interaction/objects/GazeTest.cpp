/*
 * Places box colliders in and out of the camera's line of sight, steps the world and checks which
 * gaze hooks run and in what order. MakeObject builds a fully wired object, and the manager, once
 * enabled, selects the one in view during a step and causes its enter and exit. Stays come from
 * the gazed object itself, so they go on even when the manager is disabled. Enter and exit go to
 * one shared log, which makes the order between different objects visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/camera/CameraManager.h"
#include "framework/core/camera/CameraTemplates.h"
#include "framework/core/Layers.h"
#include "framework/interaction/objects/GazeCollider.h"
#include "framework/interaction/objects/GazeObject.h"
#include "framework/interaction/objects/GazeObjectManager.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::World;

namespace {

/// Records its hooks, in order, into a log shared by the test.
class RecordingGaze : public GazeObject {
public:
    // The hooks dereference this, so MakeObject sets it before the object becomes active.
    std::vector<std::string>* log = nullptr;
    // Stays repeat on each gazed frame, so they are counted apart to keep exact comparisons of the
    // log possible.
    int stays = 0;

protected:
    void OnGazeEnter() override { log->push_back(Name() + " enter"); }
    void OnGazeStay() override { ++stays; }
    void OnGazeExit() override { log->push_back(Name() + " exit"); }
};

class GazeTest : public ::testing::Test {
protected:
    GazeTest() {
        CameraTemplates::Register(world);
        world.RegisterScene("Gaze", [](World& w) { w.CreateObject("Root"); });
        world.LoadScene("Gaze");
        // InFront reads the camera's position and direction, so the camera has to be set up before
        // any object is placed.
        CameraManager::Instance()->Initialize();
        manager = GazeObjectManager::Instance();
    }

    /// A gaze object whose box trigger sits distance units in front of the camera.
    RecordingGaze* MakeObject(const std::string& name, float distance, bool startInteractable = true) {
        SceneObject* object = world.CreateObject(name);
        // Kept inactive while it is wired, so that code run on activation finds the collider, the
        // starting flag, the log and the position already set.
        object->SetActive(false);
        auto* collider = object->AddComponent<Engine::BoxCollider>();
        auto* gazeCollider = object->AddComponent<GazeCollider>();
        gazeCollider->gazeCollider = collider;
        auto* gaze = object->AddComponent<RecordingGaze>();
        gaze->gazeCollider = gazeCollider;
        gaze->startInteractable = startInteractable;
        gaze->log = &log;
        object->GetTransform().SetPosition(InFront(distance));
        object->SetActive(true);
        return gaze;
    }
    // The distance is measured to the object's origin, so the near face of its box is slightly
    // closer.
    Vector3 InFront(float distance) const {
        CameraManager* camera = CameraManager::Instance();
        return camera->CameraPosition() + camera->CameraForward() * distance;
    }
    // This place is off the line of sight and also beyond the gaze's reach of 100 units.
    void MoveAway(GazeObject* gaze) { gaze->GetTransform().SetPosition({500.0f, 500.0f, 500.0f}); }

    World world;
    Engine::ConsoleCapture capture{world.console};
    GazeObjectManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(GazeTest, CreationLinksTheColliderAndPutsItOnTheGazeLayerAsATrigger) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    EXPECT_EQ(a->gazeCollider->TargetObject(), a);
    EXPECT_EQ(a->CacheTransfrom(), &a->GetTransform());
    // The links checked above exist as soon as the object is activated. The layer and trigger flag
    // are checked only after a frame has run.
    world.Step();
    EXPECT_EQ(a->Owner().Layer(), Layers::GazeObject);
    EXPECT_TRUE(a->gazeCollider->gazeCollider->IsTrigger());
    EXPECT_TRUE(a->Interactable());
    EXPECT_FALSE(a->IsEnabled());  // idle until gazed
}

// The object sits straight ahead, so only the manager's disabled starting state keeps it from
// being entered.
TEST_F(GazeTest, WithGazingDisabledNoHookRuns) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    world.RunFrames(3);
    EXPECT_FALSE(manager->GazingEnabled());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->stays, 0);
    EXPECT_FALSE(a->GazedAt());
}

TEST_F(GazeTest, TheGazeEntersStaysAndLeaves) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    world.Step();
    manager->Enable();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter"}));
    EXPECT_TRUE(a->GazedAt());
    EXPECT_EQ(manager->SelectedObject(), a);
    world.RunFrames(3);
    // A lower bound, which leaves room for a stay on the frame of entry besides the three stepped
    // here.
    EXPECT_GE(a->stays, 3);
    MoveAway(a);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit"}));
    EXPECT_FALSE(a->GazedAt());
    EXPECT_EQ(manager->SelectedObject(), nullptr);
    // Comparing with a snapshot shows that stays stop after the exit, whatever their total was.
    const int stays = a->stays;
    world.RunFrames(2);
    EXPECT_EQ(a->stays, stays);
}

TEST_F(GazeTest, MovingFromOneObjectToAnotherExitsTheFirstBeforeEnteringTheSecond) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    // At 500 units B is out of reach, so the first check can select only A.
    RecordingGaze* b = MakeObject("B", 500.0f);
    world.Step();
    manager->Enable();
    world.Step();
    // Both objects move between two frames, so a single check sees the swap and has to run the
    // exit and the enter in that order.
    MoveAway(a);
    b->GetTransform().SetPosition(InFront(5.0f));
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit", "B enter"}));
    EXPECT_EQ(manager->SelectedObject(), b);
}

TEST_F(GazeTest, TheGazeReachesOneHundredUnitsAndOtherGeometryDoesNotBlockIt) {
    SceneObject* wall = world.CreateObject("Wall");
    // The wall stands at 2 units, in front of the object at 50, but on another layer, so the gaze
    // passes through it.
    wall->SetLayer(Layers::Wall);
    wall->GetTransform().SetPosition(InFront(2.0f));
    wall->AddComponent<Engine::BoxCollider>();
    MakeObject("Near", 50.0f);
    world.Step();
    manager->Enable();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Near enter"}));

    // Near leaves the line of sight first, so only the distance, 101 against a reach of 100, can
    // keep Far from being entered.
    MoveAway(manager->SelectedObject());
    MakeObject("Far", 101.0f);
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Near enter", "Near exit"}));
    EXPECT_EQ(manager->SelectedObject(), nullptr);
}

TEST_F(GazeTest, AnObjectThatStartsNoninteractableIsGazedOnlyOnceMadeInteractable) {
    RecordingGaze* a = MakeObject("A", 5.0f, false);
    manager->Enable();
    world.RunFrames(3);
    EXPECT_FALSE(a->Interactable());
    EXPECT_TRUE(log.empty());
    // Nothing has moved since the three frames without a hook, so this call alone accounts for the
    // enter that follows.
    a->SetInteractable();
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter"}));
}

TEST_F(GazeTest, MakingTheGazedObjectNoninteractableEndsItsStaysAndExitsItAtTheNextCheck) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    world.Step();
    manager->Enable();
    world.RunFrames(2);
    a->SetNoninteractable();
    const int stays = a->stays;
    // The object is disabled within the call, which ends its stays at once. The exit hook waits
    // for the manager's check in the next step.
    EXPECT_FALSE(a->IsEnabled());
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit"}));
    world.RunFrames(2);
    EXPECT_EQ(a->stays, stays);
    EXPECT_EQ(manager->SelectedObject(), nullptr);
}

TEST_F(GazeTest, DisablingTheManagerKeepsTheGazedObjectStaying) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    world.Step();
    manager->Enable();
    world.Step();
    manager->Disable();
    // A disabled manager makes no checks, so moving the object out of view causes no exit.
    MoveAway(a);
    const int stays = a->stays;
    world.RunFrames(3);
    // One stay per frame, so three frames add exactly three.
    EXPECT_EQ(a->stays, stays + 3);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter"}));
    // Runs the exit hook directly, without a step and with the manager still disabled.
    manager->ExitSelectedObject();
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A exit"}));
    EXPECT_EQ(manager->SelectedObject(), nullptr);
}

TEST_F(GazeTest, ADestroyedSelectionCountsAsNoneAndTheNextCandidateEntersWithoutAnExit) {
    RecordingGaze* a = MakeObject("A", 5.0f);
    world.Step();
    manager->Enable();
    world.Step();
    world.Destroy(&a->Owner());
    // This step lets the manager run a check while its selection is already destroyed. The log
    // later shows no exit for A, only the enter of B.
    world.Step();
    MakeObject("B", 6.0f);
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "B enter"}));
}

TEST_F(GazeTest, AGazeLayerColliderWithoutAGazeObjectCountsAsNoHit) {
    SceneObject* stray = world.CreateObject("Stray");
    // The layer makes the collider a candidate for the gaze, but it has no GazeCollider to lead to
    // a target. The hit must be dropped without a selection and without a console message.
    stray->SetLayer(Layers::GazeObject);
    stray->GetTransform().SetPosition(InFront(3.0f));
    stray->AddComponent<Engine::BoxCollider>()->SetTrigger(true);
    manager->Enable();
    world.RunFrames(2);
    EXPECT_EQ(manager->SelectedObject(), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

} // namespace
