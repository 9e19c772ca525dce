/*
 * Checks which components are told of trigger enters, stays and exits, and in what order. The
 * fixture puts a box on an object named Area; a test then moves, switches off, destroys or
 * re-parents a second object, steps physics, and compares the shared string log with the lines it
 * expects. Tests clear the log between phases so that a comparison covers only the steps since
 * then. Steps must go through the world, because contacts are reported while it runs and not when
 * a transform is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace Engine;

namespace {

/// Writes "label:enter|stay|exit:other" for every contact it is told of.
class ContactLog : public Component {
public:
    ContactLog(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}
    // Borrowed, and shared by several components, so the order of its lines is the order in which
    // the components were told.
    std::vector<std::string>* log;
    std::string label;
    std::function<void(Collider&)> onEnter;

protected:
    // The other side is named by its object, not its collider, so two colliders on one object
    // would give the same text.
    void Note(const char* what, Collider& other) { log->push_back(label + ":" + what + ":" + other.GetSceneObject()->Name()); }
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        // Runs after the line is logged, so a handler that throws or deactivates its object still
        // leaves its enter in the log.
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
};

int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

class TriggerTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration; declared after the world, the log
    // would be gone while components still point to it.
    std::vector<std::string> log;  // outlives the world
    World world;
    SceneObject* area = nullptr;

    void SetUp() override {
        area = world.CreateObject("Area");
        area->SetLayer(LayerMask::NameToLayer("CastProhibitedArea"));
        // Solid at first, with faces 1 unit from the centre on each axis. Tests that need a
        // trigger area switch it themselves.
        area->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        area->AddComponent<ContactLog>(&log, "area");
    }

    /// Runs frames until at least one fixed step has happened.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            // A frame may pass without a fixed step, so frames run until the fixed clock moves.
            // The exact stay counts below also rely on a frame not holding two fixed steps.
            const double fixedBefore = world.time.fixedTime;
            while (world.time.fixedTime == fixedBefore) world.Step();
        }
    }
};

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformEntersStaysAndLeaves) {
    area->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* rig = world.CreateObject("Rig");
    rig->GetTransform().SetPosition({-5, 0, 0});
    rig->AddComponent<Rigidbody>()->SetKinematic(true);
    rig->AddComponent<SphereCollider>()->SetRadius(0.25f);
    rig->AddComponent<ContactLog>(&log, "rigA");
    rig->AddComponent<ContactLog>(&log, "rigB");

    StepPhysics(2);
    EXPECT_TRUE(log.empty());

    rig->GetTransform().SetPosition({-1.2f, 0, 0});  // the sphere reaches x = -0.95: inside
    StepPhysics();
    // The step that finds the overlap reports enter alone, without a stay, and both components on
    // the rig are told.
    EXPECT_EQ(log, (std::vector<std::string>{"area:enter:Rig", "rigA:enter:Area", "rigB:enter:Area"}));
    log.clear();
    StepPhysics(3);
    EXPECT_EQ(Count(log, "area:stay:Rig"), 3);
    EXPECT_EQ(Count(log, "rigA:stay:Area"), 3);
    EXPECT_EQ(Count(log, "rigB:stay:Area"), 3);
    // Three listeners over three steps make 9 lines, which leaves no room for a stray enter or
    // exit.
    EXPECT_EQ(log.size(), 9u);
    log.clear();

    // The sphere's near side is now at 1.3 - 0.25 = 1.05, beyond the face at x = 1.
    rig->GetTransform().SetPosition({1.3f, 0, 0});  // just clear of the far face
    StepPhysics();
    EXPECT_EQ(log, (std::vector<std::string>{"area:exit:Rig", "rigA:exit:Area", "rigB:exit:Area"}));
    log.clear();
    StepPhysics(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, FlyingTriggerWithoutBodyMeetsAStaticArea) {
    // The cast rig: a trigger moved by its transform, no body, against a solid area.
    SceneObject* rig = world.CreateObject("Rig");
    auto* trigger = rig->AddComponent<SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(0.1f);
    int failures = 0;
    auto* watcher = rig->AddComponent<ContactLog>(&log, "rig");
    const int prohibited = LayerMask::NameToLayer("CastProhibitedArea");
    watcher->onEnter = [&failures, prohibited](Collider& other) {
        if (other.GetSceneObject()->Layer() == prohibited) ++failures;
    };
    rig->GetTransform().SetPosition({-3, 2, 0});
    // After 13 moves the centre is at about (-1.05, 0.7), 0.05 from the box face and so within the
    // 0.1 radius. It stays in reach until about move 27, so the limit of 40 only ends a run where
    // no contact is reported.
    for (int frame = 0; frame < 40 && failures == 0; ++frame) {
        rig->GetTransform().Translate({0.15f, -0.1f, 0}, true);
        world.Step();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Count(log, "rig:enter:Area"), 1);
    // The solid side hears the enter too; one trigger in the pair is enough.
    EXPECT_EQ(Count(log, "area:enter:Rig"), 1);
}

TEST_F(TriggerTest, SwitchingOffOrDestroyingOneSideEndsTheContactSafely) {
    area->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* visitor = world.CreateObject("Visitor");
    auto* box = visitor->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    visitor->AddComponent<ContactLog>(&log, "visitor");
    StepPhysics();
    EXPECT_EQ(Count(log, "area:enter:Visitor"), 1);

    log.clear();
    box->SetEnabled(false);
    StepPhysics();
    // Only the collider is off and its object is still active, so both sides hear the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"area:exit:Visitor", "visitor:exit:Area"}));

    log.clear();
    box->SetEnabled(true);
    StepPhysics();
    // Nothing has moved: enabling the collider in place begins a new contact.
    EXPECT_EQ(Count(log, "area:enter:Visitor"), 1);

    // An inactive object hears nothing, the other side still hears the exit.
    log.clear();
    visitor->SetActive(false);
    StepPhysics();
    EXPECT_EQ(log, (std::vector<std::string>{"area:exit:Visitor"}));
    visitor->SetActive(true);
    StepPhysics();

    // Destroyed mid-contact: no exit can name a collider that is gone, and nothing breaks.
    log.clear();
    world.Destroy(visitor);
    StepPhysics(3);
    EXPECT_EQ(Count(log, "area:exit:Visitor"), 0);
    // The one hit left is the area's own box, which also shows that this query finds triggers.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
}

TEST_F(TriggerTest, ContactsWithinOneBodyOrObjectAreNotReported) {
    SceneObject* body = world.CreateObject("Body");
    // Placed far from the area's box, so that a line in the log could only come from the body's
    // own overlapping colliders.
    body->GetTransform().SetPosition({10, 0, 0});
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    body->AddComponent<BoxCollider>()->SetTrigger(true);
    body->AddComponent<SphereCollider>();
    SceneObject* part = world.CreateObject("Part", body);
    // The child has no Rigidbody of its own, so its collider counts as part of the parent's body.
    part->AddComponent<SphereCollider>()->SetTrigger(true);
    body->AddComponent<ContactLog>(&log, "body");
    part->AddComponent<ContactLog>(&log, "part");
    StepPhysics(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, ThrowingOrDeactivatingHandlersDoNotStopTheOthers) {
    area->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* visitor = world.CreateObject("Visitor");
    visitor->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* first = visitor->AddComponent<ContactLog>(&log, "first");
    visitor->AddComponent<ContactLog>(&log, "second");
    first->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    area->GetComponent<ContactLog>()->onEnter = [this](Collider&) { area->SetActive(false); };

    ConsoleCapture capture(world.console);
    StepPhysics();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "boom"), 1);
    // The area switched itself off on enter; the visitor's components were all still told.
    EXPECT_EQ(log, (std::vector<std::string>{"area:enter:Visitor", "first:enter:Area", "second:enter:Area"}));
    log.clear();
    StepPhysics();
    // The exit comes in the step after the area went inactive, and only the visitor's side hears
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"first:exit:Area", "second:exit:Area"}));
}

/// Hears stays alone; the other contacts reach the base hooks.
class StayCounter : public Component {
public:
    // Counted here and not in the shared log, so the exact log comparisons need no line for it.
    int stays = 0;

private:
    void OnTriggerStay(Collider&) override { ++stays; }
};

TEST_F(TriggerTest, ContactsFollowTheBodyAColliderHangsUnderNow) {
    area->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* probe = world.CreateObject("Probe");
    probe->AddComponent<SphereCollider>()->SetRadius(0.2f);
    probe->AddComponent<ContactLog>(&log, "probe");
    auto* stays = probe->AddComponent<StayCounter>();
    SceneObject* carrier = world.CreateObject("Carrier");
    carrier->GetTransform().SetPosition({20, 0, 0});
    auto* carrierBody = carrier->AddComponent<Rigidbody>();
    carrierBody->SetKinematic(true);
    carrier->AddComponent<ContactLog>(&log, "carrier");

    StepPhysics();
    EXPECT_EQ(log, (std::vector<std::string>{"area:enter:Probe", "probe:enter:Area"}));
    StepPhysics();
    EXPECT_EQ(stays->stays, 1);  // its enter went unheard; its stays still come
    log.clear();

    // Moved under the carrier's body: the carrier hears the probe's contact from then on.
    probe->GetTransform().SetParent(&carrier->GetTransform(), true);
    StepPhysics();
    // The contact carries on as a stay across the move, with no exit and new enter; only the set
    // of listeners grows.
    EXPECT_EQ(log, (std::vector<std::string>{"area:stay:Probe", "probe:stay:Area", "carrier:stay:Area"}));
    log.clear();

    // The body goes: the carrier's object is no longer told.
    world.Destroy(carrierBody);
    // Lets the removal take effect. This frame may or may not hold a fixed step, so the log is
    // cleared and the stay count read again after it.
    world.Step();
    log.clear();
    const int staysBefore = stays->stays;
    StepPhysics();
    EXPECT_EQ(log, (std::vector<std::string>{"area:stay:Probe", "probe:stay:Area"}));
    EXPECT_EQ(stays->stays, staysBefore + 1);
}

} // namespace
