/*
 * Drives a World frame by frame and checks which component hooks run, in what order, and what
 * becomes of destroyed objects. Recorder components write their hooks into one shared journal,
 * which a test clears after set-up when only later events matter and then compares with an exact
 * list. Other tests look at lookups, messages and transform poses directly. The last group builds
 * teardown chains that feed themselves, or a physics backlog, and expects the engine to cut the
 * work short with a console warning. Journals and switches that hooks use through pointers must
 * outlive the world, because destroying a world runs teardown hooks too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

using namespace Engine;

namespace {

/// Records every hook it sees, tagged with its own label, into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string label) : journal(journal), label(std::move(label)) {}
    // Borrowed, not owned. The teardown hook still writes through it, so the vector has to live
    // longer than the component.
    std::vector<std::string>* journal;
    std::string label;

protected:
    // Entries take the form label:hook, such as "root:tick", so one list shows how the hooks of
    // several components interleave.
    void Note(const char* hook) { journal->push_back(label + ":" + hook); }
    void OnCreate() override { Note("create"); }
    void OnActivated() override { Note("activated"); }
    void OnFirstFrame() override { Note("first"); }
    void Tick() override { Note("tick"); }
    void LateTick() override { Note("late"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnTeardown() override { Note("teardown"); }
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty journal and an
// empty world. Members are destroyed in reverse order of declaration; swapping the two would leave
// teardown hooks writing to a dead vector.
class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world: teardown hooks write to it
    World world;
};

// Destroy only queues the object, so the whole life of a small hierarchy fits in one scene load
// and two Steps.
TEST_F(LifecycleTest, HookOrderFromCreationThroughSceneLoadToDestruction) {
    world.RegisterScene("Stage", [this](World& w) {
        SceneObject* root = w.CreateObject("Root");
        root->AddComponent<Recorder>(&journal, "root");
        SceneObject* child = w.CreateObject("Child", root);
        child->AddComponent<Recorder>(&journal, "child");
    });
    // Writes into the same journal as the hooks, which pins the handler's place: after the scene's
    // objects are created and activated, before any of them has its first frame.
    world.AddSceneLoadedHandler([this](Scene& scene, LoadSceneMode mode) {
        journal.push_back("loaded:" + scene.name + (mode == LoadSceneMode::Single ? ":single" : ":additive"));
    });
    ASSERT_TRUE(world.LoadScene("Stage"));
    world.Step();
    SceneObject* root = world.FindObject("Root");
    ASSERT_NE(root, nullptr);
    world.Destroy(root);
    world.Step();

    // LoadScene gives the first five entries and the first Step the next six. Each pass runs over
    // both objects before the next pass starts, so both "first" entries precede both ticks. At the
    // end of the second Step the order is per object instead: root is deactivated and torn down
    // before child is touched.
    const std::vector<std::string> expected = {
        "root:create",  "root:activated", "child:create", "child:activated", "loaded:Stage:single",
        "root:first",   "child:first",    "root:tick",    "child:tick",      "root:late",
        "child:late",   // frame 2: the destroyed object still runs until the end of the frame
        "root:tick",    "child:tick",     "root:late",    "child:late",      "root:deactivated",
        "root:teardown", "child:deactivated", "child:teardown",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    SceneObject* object = world.CreateObject("Sleeper");
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal, "c");
    // The component already sits on an inactive object here, yet a full frame must bring none of
    // its hooks, not even create.
    world.Step();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    world.Step();
    // The journal is read only after the Step, so this fixes the order of the hooks but not
    // whether create and activated run inside SetActive or at the start of the frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:activated", "c:first", "c:tick", "c:late"}));
}

// The tree is A with children B and D, and C below B. Depth-first order gives a, b, c, d, where
// going level by level would give a, b, d, c; C is there to tell the two apart.
TEST_F(LifecycleTest, DeactivationReachesEveryComponentBelowInHierarchyOrder) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B", a);
    SceneObject* c = world.CreateObject("C", b);
    SceneObject* d = world.CreateObject("D", a);
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // braced ones are then converted to it.
    for (auto [o, label] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}}) o->AddComponent<Recorder>(&journal, label);
    // Drops the create and activated entries that adding the components wrote.
    journal.clear();
    a->SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:deactivated", "b:deactivated", "c:deactivated", "d:deactivated"}));
    EXPECT_FALSE(c->ActiveInHierarchy());
    // Switching off an ancestor leaves the object's own flag alone; only the state worked out
    // through the hierarchy changes.
    EXPECT_TRUE(c->ActiveSelf());
    journal.clear();
    c->SetActive(false);  // no change in hierarchy state: no hooks
    a->SetActive(true);
    // C's own flag went off while it was already inactive through A, so it stays inactive when A
    // returns and has no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:activated", "b:activated", "d:activated"}));
}

/// A kind that ticks, and one built on it whose override adds to its parent's tick.
class Counting : public Component {
public:
    int ticks = 0;

protected:
    void Tick() override { ++ticks; }
};

class CountingMore : public Counting {
public:
    int extra = 0;
    // Which base versions an override in this class could call.
    template <class T>
    static constexpr bool ReachesParentTick = requires(T& t) { t.Counting::Tick(); };
    // Inside a template a requires-expression turns a call that would not compile into false
    // instead of an error. As a member of the class, it is checked with the same access rights as
    // an override written here. One reachable base pass is enough to make it true.
    template <class T>
    static constexpr bool ReachesEngineTicks = requires(T& t) { t.Component::Tick(); } ||
                                               requires(T& t) { t.Component::LateTick(); } ||
                                               requires(T& t) { t.Component::PhysicsTick(); };

protected:
    void Tick() override {
        // Runs the parent's count first, so ticks and extra rise together once per frame.
        Counting::Tick();
        ++extra;
    }
};

// The engine's base versions switch the pass off for good, so no override may call them.
static_assert(CountingMore::ReachesParentTick<CountingMore>);
// The three checks are joined with ||, so this holds only while none of the base passes can be
// called from here.
static_assert(!CountingMore::ReachesEngineTicks<CountingMore>);

// A pass that stopped after the first call would leave both counters below 3, so several frames
// are needed to show that it goes on.
TEST_F(LifecycleTest, AnOverrideCallingItsParentsTickKeepsTicking) {
    auto* counter = world.CreateObject("O")->AddComponent<CountingMore>();
    world.RunFrames(3);
    EXPECT_EQ(counter->ticks, 3);
    EXPECT_EQ(counter->extra, 3);
}

TEST_F(LifecycleTest, DisabledComponentSkipsTickButKeepsObjectActive) {
    SceneObject* object = world.CreateObject("O");
    auto* r = object->AddComponent<Recorder>(&journal, "r");
    world.Step();
    journal.clear();
    r->SetEnabled(false);
    world.Step();
    r->SetEnabled(true);
    world.Step();
    // The Step taken while disabled adds nothing between the two state changes. Enabling again
    // brings activated but no second create or first: those belong to the component's start, not
    // to each time it is enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:deactivated", "r:activated", "r:tick", "r:late"}));
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterEndOfFrameDestruction) {
    SceneObject* object = world.CreateObject("Target");
    auto* r = object->AddComponent<Recorder>(&journal, "r");
    Ref<SceneObject> objectRef(object);
    Ref<Recorder> componentRef(r);
    // A ref converted to the base type has to follow the same component, and so must turn null
    // together with the one it came from.
    Ref<Component> baseRef = componentRef;
    Ref<Transform> transformRef(&object->GetTransform());

    world.Destroy(object);
    EXPECT_TRUE(objectRef);  // still alive for the rest of the frame
    // The raw pointer may be used here only because no Step has run since Destroy. After the next
    // Step it dangles, and the checks go through refs alone.
    EXPECT_TRUE(object->IsDestroyRequested());
    world.Step();
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_TRUE(baseRef == nullptr);
    EXPECT_TRUE(transformRef == nullptr);
    Ref<Recorder> copy = componentRef;  // copying a dead ref stays null
    EXPECT_FALSE(copy);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject* object = world.CreateObject("O");
    auto* r = object->AddComponent<Recorder>(&journal, "r");
    Ref<Recorder> ref(r);
    world.Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    // The object must also forget the component, not just free it, or this lookup would return a
    // dangling pointer.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.FindObject("O"), object);
}

TEST_F(LifecycleTest, TeardownHooksThatChangeTheDyingHierarchyAreSafe) {
    // One child goes back to a pool as it is deactivated; another object's teardown makes a child under itself.
    struct BackToPool : Component {
        Ref<SceneObject> pool;
        // Runs while the engine is taking the holder's subtree down, so the item leaves its
        // parent's child list in the middle of that work.
        void OnDeactivated() override { GetTransform().SetParent(&pool->GetTransform()); }
    };
    struct MakesChild : Component {
        std::vector<std::string>* journal = nullptr;
        // Creates the child under the very object being torn down, at a point where the
        // destruction is already under way.
        void OnTeardown() override { GetWorld().CreateObject("Late", GetSceneObject())->AddComponent<Recorder>(journal, "late"); }
    };
    SceneObject* pool = world.CreateObject("Pool");
    SceneObject* holder = world.CreateObject("Holder");
    SceneObject* item = world.CreateObject("Item", holder);
    item->AddComponent<BackToPool>()->pool = pool;
    item->AddComponent<Recorder>(&journal, "item");
    holder->AddComponent<MakesChild>()->journal = &journal;
    Ref<SceneObject> itemRef(item);
    world.Step();
    journal.clear();

    world.Destroy(holder);
    world.Step();
    EXPECT_FALSE(itemRef) << "an object of the destroyed subtree goes even when a hook moved it away";
    EXPECT_EQ(pool->ChildCount(), 0);
    EXPECT_EQ(world.FindObject("Late"), nullptr);
    EXPECT_EQ(world.Objects().size(), 1u);  // the pool
    // The frame's passes come first. The holder's own teardown then creates "late" before the item
    // below it is deactivated. Both are torn down in that same Step, and "late" never gets a tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"item:tick", "item:late", "late:create", "late:activated",
                                                 "item:deactivated", "item:teardown", "late:deactivated", "late:teardown"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringTickStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Tick() override {
            // Without this guard each frame would add another Recorder, and the journal indexes
            // checked below would no longer hold.
            if (spawned) return;
            spawned = true;
            GetSceneObject()->AddComponent<Recorder>(journal, "late-comer");
        }
    };
    SceneObject* object = world.CreateObject("O");
    object->AddComponent<Spawner>()->journal = &journal;
    world.Step();
    // LateTick runs later in this same frame, yet the newcomer has no entry for it: only creation
    // and activation happen at once.
    EXPECT_EQ(journal, (std::vector<std::string>{"late-comer:create", "late-comer:activated"}));
    world.Step();
    EXPECT_EQ(journal.back(), "late-comer:late");
    // After the second Step the journal reads create, activated, first, tick, late, so index 2 is
    // the first hook of the newcomer's first full frame.
    EXPECT_EQ(journal[2], "late-comer:first");
}

TEST_F(LifecycleTest, LookupsFollowHierarchyOrderAndSkipInactive) {
    SceneObject* root = world.CreateObject("Root");
    SceneObject* a = world.CreateObject("A", root);
    SceneObject* a1 = world.CreateObject("A1", a);
    SceneObject* b = world.CreateObject("B", root);
    // The components are added in the order a1, b, root, unlike the hierarchy, so a lookup that
    // returned them in order of creation would fail the list checks below.
    auto* ra1 = a1->AddComponent<Recorder>(&journal, "a1");
    auto* rb = b->AddComponent<Recorder>(&journal, "b");
    auto* rroot = root->AddComponent<Recorder>(&journal, "root");
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rroot);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rroot, rb}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rroot, ra1, rb}));
    // A path search from an object goes through the inactive A, while the world's search by name
    // skips it.
    EXPECT_EQ(root->Find("A/A1"), a1);
    EXPECT_EQ(root->Find("A/Missing"), nullptr);
    EXPECT_EQ(world.FindObject("A1"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(world.FindObject("B"), b);
    EXPECT_EQ(world.FindObject("Root/B"), b);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->GetChild(1), b);
    // An index past the last child gives null rather than an error.
    EXPECT_EQ(root->GetChild(2), nullptr);
    // The search upwards starts at the object itself, and finds its component even though a1 is
    // inactive through its parent.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), ra1);
}

TEST_F(LifecycleTest, SendMessageReachesEveryHandlerOfThatName) {
    struct Listener : Component {
        std::vector<std::string> heard;
        // The handler is registered in the constructor, and no Step runs in this test, so messages
        // have to arrive before the component has had a frame.
        Listener() {
            HandleMessage("AnimationEvent", [this](const MessageArg& arg) { heard.push_back(MessageText(arg)); });
        }
    };
    SceneObject* object = world.CreateObject("O");
    auto* first = object->AddComponent<Listener>();
    auto* second = object->AddComponent<Listener>();
    // The result tells whether any handler took the message: true here with two listeners, false
    // for a name that nobody registered.
    EXPECT_TRUE(object->SendMessage("AnimationEvent", std::string("Play, Splash")));
    EXPECT_FALSE(object->SendMessage("Unheard"));
    EXPECT_TRUE(object->SendMessage("AnimationEvent", MessageRecord{"rec", 3, 1.5f}));
    // A record payload reads as its text field, so {"rec", 3, 1.5f} is heard as "rec".
    EXPECT_EQ(first->heard, (std::vector<std::string>{"Play, Splash", "rec"}));
    EXPECT_EQ(second->heard, first->heard);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOnlyWhenAsked) {
    SceneObject* parent = world.CreateObject("P");
    parent->GetTransform().SetPosition({10, 0, 0});
    SceneObject* child = world.CreateObject("C");
    child->GetTransform().SetPosition({1, 2, 3});

    child->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_NEAR(child->GetTransform().Position().x, 1.0f, 1e-5f);
    // The world x stays 1 under a parent at x = 10, so the local x becomes 1 - 10 = -9.
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, -9.0f, 1e-5f);

    // Unparenting with the pose kept brings the local x back to 1. Parenting again without keeping
    // it reuses that 1 as a local offset, which gives 10 + 1 = 11.
    child->GetTransform().SetParent(nullptr, true);
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_NEAR(child->GetTransform().Position().x, 11.0f, 1e-5f);

    // A cycle is refused.
    ConsoleCapture capture(world.console);
    parent->GetTransform().SetParent(&child->GetTransform());
    // The refused call leaves the old parent, here none, in place and reports one error.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "descendant"), 1);
}

TEST_F(LifecycleTest, WorldPoseFollowsEveryChangeUpTheHierarchy) {
    SceneObject* root = world.CreateObject("Root");
    SceneObject* arm = world.CreateObject("Arm", root);
    SceneObject* hand = world.CreateObject("Hand", arm);
    hand->GetTransform().SetLocalPosition({0, 0, 1});
    auto handAt = [hand] { return hand->GetTransform().Position(); };
    auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(handAt(), {0, 0, 1}));

    // Read between every change: each must show in the hand's world pose at once.
    root->GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(near(handAt(), {5, 0, 1}));
    // A quarter turn about y swings the hand's offset from (0,0,1) to (1,0,0), so from x = 5 it
    // lands at 6. Doubling the arm's scale then stretches that offset to 2 and moves the hand to
    // 7.
    arm->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    EXPECT_TRUE(near(handAt(), {6, 0, 0}));
    arm->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(near(handAt(), {7, 0, 0}));

    // Moved under a scaled holder keeping its world pose: the new scale is part of the pose.
    SceneObject* holder = world.CreateObject("Holder");
    holder->GetTransform().SetLocalScale({4, 4, 4});
    EXPECT_TRUE(near(holder->GetTransform().TransformPoint({1, 0, 0}), {4, 0, 0}));
    hand->GetTransform().SetParent(&holder->GetTransform(), true);
    EXPECT_TRUE(near(handAt(), {7, 0, 0}));
    // The hand had a world scale of 2 from the arm. Under a holder of scale 4 its local scale has
    // to become 0.5, so one unit forward still covers 2; keeping the local scale of 1 would make
    // it 4.
    EXPECT_TRUE(near(hand->GetTransform().TransformPoint({0, 0, 1}), handAt() + hand->GetTransform().Forward() * 2.0f));

    // Taken out of the hierarchy without keeping its pose, its local pose is its world one.
    SceneObject* keeper = world.CreateObject("Keeper", root);
    keeper->GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(near(keeper->GetTransform().Position(), {5, 1, 0}));
    keeper->GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(near(keeper->GetTransform().Position(), {0, 1, 0}));
}

/// Makes another of itself when torn down (and, when asked, destroys it at once),
/// as long as the shared switch is on: teardown chains that never end.
struct Spawner : Component {
    Spawner(const bool* on, bool destroyOffspring) : on(on), destroyOffspring(destroyOffspring) {}
    const bool* on;
    bool destroyOffspring;
    void OnTeardown() override {
        // Reads the switch at the time of teardown rather than of construction, so turning it off
        // ends a chain that is already running.
        if (!*on) return;
        SceneObject* next = GetWorld().CreateObject("Spawn");
        // Passes on the same pointer and setting, so each generation repeats the last.
        next->AddComponent<Spawner>(on, destroyOffspring);
        // Queues the newcomer during the destruction pass itself, giving that pass new work every
        // time. Without it the newcomer simply stays alive, which is what keeps an unload or a
        // shutdown from ever emptying the world.
        if (destroyOffspring) GetWorld().Destroy(next);
    }
};

class LoopGuardTest : public ::testing::Test {
protected:
    ~LoopGuardTest() override { spawning = false; }  // lets the world end without a chain
    // Declared before the world, so it is still alive when teardown hooks read it during the
    // world's destruction.
    bool spawning = true;
    World world;
};

TEST_F(LoopGuardTest, EndlessDestructionWarnsAndWaitsForTheNextFrame) {
    world.Destroy(world.CreateObject("Spawn")->AddComponent<Spawner>(&spawning, true)->GetSceneObject());
    ConsoleCapture capture(world.console);
    world.Step();
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "still destroying more"), 1);
    EXPECT_EQ(world.Objects().size(), 1u);  // the newest offspring, queued for the next frame
    spawning = false;
    world.Step();
    EXPECT_EQ(world.Objects().size(), 0u);
    // Counts every warning since the capture began, so the second Step, which ends the chain, must
    // not warn again.
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 1);
}

TEST_F(LoopGuardTest, EndlessUnloadWarnsAndKeepsTheRestInTheRunLongScene) {
    world.RegisterScene("Stage", [this](World& w) { w.CreateObject("Spawn")->AddComponent<Spawner>(&spawning, false); });
    world.RegisterScene("Next", [](World&) {});
    ASSERT_TRUE(world.LoadScene("Stage"));
    ConsoleCapture capture(world.console);
    // The load must still succeed although the old scene could not be emptied.
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "Unloading scene 'Stage'"), 1);
    ASSERT_EQ(world.Objects().size(), 1u);
    // "Next" creates nothing, so the single object left is the last offspring of "Stage", now
    // belonging to a scene that this load did not unload.
    EXPECT_EQ(world.Objects().front()->GetScene(), &world.RunLongScene());
}

TEST_F(LoopGuardTest, EndlessShutdownWarnsAndStillFreesEverything) {
    // Lives outside the block because the hook writes to it from the world's destructor.
    std::vector<std::string> warnings;
    {
        World doomed;
        // The warning comes while the world is being destroyed. A ConsoleCapture declared after
        // the world would already be gone by then, so a hook on the console itself collects the
        // lines.
        doomed.console.AddHook([&warnings](LogSeverity severity, std::string_view line) {
            if (severity == LogSeverity::Warning) warnings.emplace_back(line);
        });
        // Nothing is destroyed by hand and the switch stays on, so only the shutdown's own limit
        // can end the chain.
        doomed.CreateObject("Spawn")->AddComponent<Spawner>(&spawning, false);
    }  // the sanitizer build reports anything left unfreed
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("World shutdown"), std::string::npos);
}

TEST_F(LoopGuardTest, PhysicsThatFallsBehindWarnsOfTheDroppedTime) {
    struct Stepper : Component {
        int steps = 0;
        void PhysicsTick() override { ++steps; }
    };
    World slow(WorldOptions{.clock = Clock::Simulated(0.25f)});  // 12.5 fixed steps due per frame
    auto* stepper = slow.CreateObject("Stepper")->AddComponent<Stepper>();
    slow.Step();  // starts the component
    // Starts after the first Step, so a warning from that frame would not be counted.
    ConsoleCapture capture(slow.console);
    slow.Step();
    // The count spans both Steps, and is still below the twelve whole steps due in the second
    // frame alone.
    EXPECT_EQ(stepper->steps, 8);
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "Physics fell behind"), 1);
}

} // namespace
