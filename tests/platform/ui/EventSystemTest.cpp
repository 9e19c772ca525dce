/*
 * Drives the UI event system through a small world and compares what its handlers and input
 * modules were told. Listener components write "label:event@selection" strings into one journal
 * owned by the fixture, so an expected vector pins the order of the calls and also what the system
 * held as selected during each of them. Module tests advance the world frame by frame and read
 * either the journal or a process counter. Failures that the system logs instead of passing on are
 * counted through a console capture, which has to exist before the call that logs. The dead zone
 * table at the end needs no world.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/engine/World.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

/// A pointer record with one more field, as a game module would make.
class ControllerEventData : public PointerEventData {
public:
    using PointerEventData::PointerEventData;
    // Not part of the base record, so it can only be read back if the handler receives the
    // caller's object itself and not a copy cut down to the base class.
    int controller = 0;
};

/// Writes every event it takes into the journal, with what the event system holds as selection.
class Listener : public Component,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    // Inside the initialiser the parameter hides the member of the same name, so the move takes
    // from the parameter.
    Listener(std::vector<std::string>* journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    // Borrowed from the fixture; it must outlive the component because Note writes through it
    // without a check.
    std::vector<std::string>* journal;
    std::string label;
    // Runs inside OnSelect after the entry is written, which lets a test call back into the event
    // system while a selection is still under way.
    std::function<void(BaseEventData&)> onSelect;
    // The throw comes after the entry is written, so the journal still shows that the failing
    // handler was reached.
    bool throwOnSubmit = false;
    // Address of the last record received, not a copy. It may be followed only while the caller's
    // record is alive, as it is when a test keeps the record on its stack.
    const BaseEventData* lastRecord = nullptr;

    void OnSelect(BaseEventData& e) override {
        Note("select", e);
        if (onSelect) onSelect(e);
    }
    void OnDeselect(BaseEventData& e) override { Note("deselect", e); }
    void OnSubmit(BaseEventData& e) override {
        Note("submit", e);
        if (throwOnSubmit) throw std::runtime_error("broken listener");
    }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }

private:
    // Asks the record for the selection at the moment of the call, so the part after "@" tells
    // whether the system had already switched. With A still current, a deselect of A gives
    // "A:deselect@A"; with no selection the part is "-".
    void Note(const char* what, BaseEventData& e) {
        lastRecord = &e;
        SceneObject* current = e.SelectedObject();
        journal->push_back(label + ":" + what + "@" + (current ? current->Name() : std::string("-")));
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Declared before env: members are destroyed in reverse order, so the journal is still there
    // while the world and its listeners go away.
    std::vector<std::string> journal;
    UITest::EventWorld env;
    // Both references point into env, so they have to be declared after it.
    World& world = env.world;
    EventSystem& system = *env.eventSystem;

    // The listener's label is the object's name, so a journal entry names the object that was
    // reached.
    SceneObject* Target(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->AddComponent<Listener>(&journal, name);
        return o;
    }
};

// The expected journal carries the rule: "A:deselect@A" means A was still current when told to let
// go, and "B:select@B" means B was already current when told.
TEST_F(EventSystemTest, SelectionChangeDeselectsOldWhileCurrentThenSelectsNewOnceCurrent) {
    SceneObject* a = Target("A");
    SceneObject* b = Target("B");
    system.SetSelectedGameObject(a);
    ControllerEventData record(&system);
    record.controller = 2;
    system.SetSelectedGameObject(b, record);
    system.SetSelectedGameObject(b, record); // already selected: nothing is sent
    // The caller's own record reaches the handlers, subclass and all.
    const auto* seen = dynamic_cast<const ControllerEventData*>(b->GetComponent<Listener>()->lastRecord);
    // An assertion that ends the test, because the next line dereferences the result of the cast.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->controller, 2);
    // Selecting null sends the deselect to B and has no select to follow it.
    system.SetSelectedGameObject(nullptr);

    EXPECT_EQ(journal,
              (std::vector<std::string>{"A:select@A", "A:deselect@A", "B:select@B", "B:deselect@B"}));
    EXPECT_EQ(system.CurrentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, SelectionAskedForFromInsideASelectionIsRefusedWithAnError) {
    SceneObject* a = Target("A");
    SceneObject* b = Target("B");
    // This hook runs while the outer call for A is still on the stack, so the request for B
    // arrives nested inside it.
    a->GetComponent<Listener>()->onSelect = [this, b](BaseEventData&) { system.SetSelectedGameObject(b); };
    ConsoleCapture capture(world.console);

    system.SetSelectedGameObject(a);

    EXPECT_EQ(system.CurrentSelectedGameObject(), a);
    // B gets no select and A no deselect: the refused request leaves no trace apart from the log
    // entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"A:select@A"}));
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Attempting to select B while already selecting an object."),
              1);
    // The busy flag has to be cleared when the outer call returns, or later selections would be
    // refused too.
    EXPECT_FALSE(system.AlreadySelecting());
}

TEST_F(EventSystemTest, SelectedObjectReadsNullOnceDestroyed) {
    SceneObject* a = Target("A");
    system.SetSelectedGameObject(a);
    world.Destroy(a);
    EXPECT_EQ(system.CurrentSelectedGameObject(), a); // until the end of the frame
    // Finishes the frame and with it the destruction. From here the stored selection must read as
    // null instead of giving out the address of a dead object.
    world.Step();
    EXPECT_EQ(system.CurrentSelectedGameObject(), nullptr);
    SceneObject* b = Target("B");
    system.SetSelectedGameObject(b); // no deselect to the dead object
    EXPECT_EQ(journal, (std::vector<std::string>{"A:select@A", "B:select@B"}));
}

TEST_F(EventSystemTest, DispatchReachesOnlyActiveEnabledHandlersAndSurvivesAThrowingOne) {
    SceneObject* target = world.CreateObject("T");
    // The listener that throws comes first, so an entry from "last" proves that the loop went on
    // after the exception.
    auto* first = target->AddComponent<Listener>(&journal, "first");
    auto* disabled = target->AddComponent<Listener>(&journal, "disabled");
    auto* last = target->AddComponent<Listener>(&journal, "last");
    disabled->SetEnabled(false);
    first->throwOnSubmit = true;
    ConsoleCapture capture(world.console);
    BaseEventData record(&system);

    // True although one handler threw, since handlers did run. The disabled one in the middle is
    // passed over and leaves no entry.
    EXPECT_TRUE(ExecuteEvents::Execute<ExecuteEvents::Submit>(target, record));
    EXPECT_EQ(journal, (std::vector<std::string>{"first:submit@-", "last:submit@-"}));
    // The log text is put together from the handler's name, the object's name and the exception's
    // message.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "OnSubmit failed on 'T': broken listener"), 1);
    (void)last;

    journal.clear();
    // With the object inactive none of its handlers qualify, so Execute reports false, just as it
    // does for a null target.
    target->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute<ExecuteEvents::Submit>(target, record));
    EXPECT_FALSE(ExecuteEvents::Execute<ExecuteEvents::Submit>(nullptr, record));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, HierarchyDispatchGoesToTheNearestHandlingAncestor) {
    SceneObject* parent = Target("Panel");
    // Frame and Label carry no listener, so the search from Label climbs two levels before it
    // finds Panel.
    SceneObject* middle = world.CreateObject("Frame", parent);
    SceneObject* leaf = world.CreateObject("Label", middle);
    BaseEventData record(&system);

    // Only looks the handler up. The single submit in the journal comes from the ExecuteHierarchy
    // call below.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<ExecuteEvents::Submit>(leaf), parent);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy<ExecuteEvents::Submit>(leaf, record), parent);
    // Listener does not implement the move handler, so the climb passes the top of the tree and
    // ends in null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<ExecuteEvents::Move>(leaf), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:submit@-"}));
}

TEST_F(EventSystemTest, PointerEnterAndExitStopAtTheCommonRoot) {
    SceneObject* panel = Target("Panel");
    SceneObject* a = Target("A", panel);
    SceneObject* b = Target("B", panel);
    PointerEventData pointer(&system);

    // The pointer was over nothing before, so the enter goes to A and then on up to Panel.
    env.module->HandlePointerExitAndEnter(pointer, a);
    env.module->HandlePointerExitAndEnter(pointer, a); // still over A: nothing new
    // Panel is the common ancestor of A and B and stays hovered: only A's exit and B's enter are
    // sent.
    env.module->HandlePointerExitAndEnter(pointer, b);
    EXPECT_EQ(pointer.pointerEnter.Get(), b);
    // Leaving for nothing ends every remaining hover. Panel is told before B, the order in which
    // the two were entered.
    env.module->HandlePointerExitAndEnter(pointer, nullptr);

    EXPECT_EQ(journal, (std::vector<std::string>{"A:enter@-", "Panel:enter@-", "A:exit@-", "B:enter@-",
                                                 "Panel:exit@-", "B:exit@-"}));
    EXPECT_TRUE(pointer.hovered.empty());
    EXPECT_EQ(pointer.pointerEnter.Get(), nullptr);
}

TEST_F(EventSystemTest, CurrentModuleIsProcessedOncePerFrameAndSwitchesWithActivation) {
    env.module->journal = &journal;
    env.module->label = "first";
    // The module added first does not ask to run, so the choice falls on the second one although
    // it comes later.
    env.module->wantsActivation = false;
    auto* second = env.systemObject->AddComponent<UITest::ScriptedModule>(&journal, "second");

    world.Step();
    world.Step();
    // The switch takes place within the next frame: second is deactivated, first is activated and
    // processed, and second is not processed again, which leaves its count at 2.
    env.module->wantsActivation = true;
    world.Step();

    EXPECT_EQ(journal, (std::vector<std::string>{"second:activate", "second:process", "second:process",
                                                 "second:deactivate", "first:activate", "first:process"}));
    EXPECT_EQ(system.CurrentInputModule(), env.module);
    EXPECT_EQ(second->processCount, 2);
}

TEST_F(EventSystemTest, WithNoModuleWantingActivationTheFirstSupportedOneRuns) {
    // The only module declines, yet it still has to be processed once in each of the three frames,
    // or the UI would get no input.
    env.module->wantsActivation = false;
    world.RunFrames(3);
    EXPECT_EQ(env.module->processCount, 3);
}

TEST_F(EventSystemTest, OnlyTheWorldsCurrentEventSystemRunsItsModule) {
    SceneObject* other = world.CreateObject("OtherEventSystem");
    auto* otherSystem = other->AddComponent<EventSystem>();
    // Made without a journal; this test reads only its process counter.
    auto* otherModule = other->AddComponent<UITest::ScriptedModule>();
    // The system that was there first stays current when another one is added.
    EXPECT_EQ(EventSystem::Current(world), &system);

    world.Step();
    env.systemObject->SetActive(false); // the next one takes over
    world.Step();

    // One frame for each module: the first before its object was switched off, the other after
    // taking over.
    EXPECT_EQ(env.module->processCount, 1);
    EXPECT_EQ(otherModule->processCount, 1);
    EXPECT_EQ(EventSystem::Current(world), otherSystem);

    // A second world keeps its own current event system.
    World second;
    // Asking about an empty world gives null and must not disturb the answer for the first world.
    EXPECT_EQ(EventSystem::Current(second), nullptr);
    EXPECT_EQ(EventSystem::Current(world), otherSystem);
}

TEST_F(EventSystemTest, AThrowingModuleIsReportedAndTheFrameGoesOn) {
    env.module->throwInProcess = true;
    ConsoleCapture capture(world.console);
    world.RunFrames(2);
    // The count reaches 2, so a module that failed in one frame is tried again in the next and
    // logs one error per frame.
    EXPECT_EQ(env.module->processCount, 2);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "failed in Process: bad input"), 2);
}

TEST_F(EventSystemTest, RecordsSelectThroughTheirEventSystemOrTheCurrentOne) {
    SceneObject* a = Target("A");
    BaseEventData own(&system);
    // The record stores no selection of its own here: the request goes to its event system, which
    // then reports A.
    own.SetSelectedObject(a);
    EXPECT_EQ(system.CurrentSelectedGameObject(), a);

    BaseEventData orphan(nullptr); // made before any event system existed
    // A record made with a null system falls back to the current one, and so reads the same
    // selection as the record above.
    EXPECT_EQ(orphan.GetEventSystem(), &system);
    EXPECT_EQ(orphan.SelectedObject(), a);
}

TEST(AxisEventDataTest, MoveDirectionHasADeadZoneAndPrefersVerticalOnTies) {
    struct Case {
        float x, y;
        MoveDirection expected;
    };
    // The length of the vector is measured against the dead zone first: (0.3, 0.3) is about 0.42
    // long and gives None, while 0.5 is not below 0.5 and counts. Then the larger component
    // decides: for (-0.6, 0.2) that is x, so Left. On a tie y decides, so (-0.7, -0.7) is Down.
    const Case cases[] = {
        {0.0f, 0.0f, MoveDirection::None},   {0.3f, 0.3f, MoveDirection::None},  // length 0.42
        {0.49f, 0.0f, MoveDirection::None},  {0.5f, 0.0f, MoveDirection::Right}, // exactly the dead zone
        {-1.0f, 0.0f, MoveDirection::Left},  {0.0f, 1.0f, MoveDirection::Up},
        {0.2f, -0.9f, MoveDirection::Down},  {0.5f, 0.5f, MoveDirection::Up}, // tie: vertical
        {-0.7f, -0.7f, MoveDirection::Down}, {-0.6f, 0.2f, MoveDirection::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxisEventData::DetermineMoveDirection(c.x, c.y, 0.5f), c.expected) << c.x << ", " << c.y;
}

TEST_F(EventSystemTest, AxisRecordOfTheModuleCarriesVectorAndDirection) {
    AxisEventData& first = env.module->GetAxisEventData(0.0f, -1.0f);
    // Marks the shared record as used, so the check below shows that fetching it again clears the
    // mark.
    first.Use();
    AxisEventData& again = env.module->GetAxisEventData(0.2f, 0.1f);
    EXPECT_EQ(&first, &again); // one record, reused
    EXPECT_FALSE(again.Used());
    EXPECT_EQ(again.moveVector, Vector2(0.2f, 0.1f));
    // The vector is kept as given, but its length of about 0.22 lies inside the dead zone. The
    // earlier (0, -1) pointed down, so None also shows that the direction is worked out anew.
    EXPECT_EQ(again.moveDir, MoveDirection::None);
    EXPECT_EQ(again.GetEventSystem(), &system);
}

} // namespace
