/*
 * Tests two state machines: a plain one whose states are ordinary objects, and a component one
 * whose states are child objects in a scene. Small traffic and door states write their enter and
 * exit calls into a trace, and the tests compare that trace with the expected order. The main
 * difference lies in a change asked for from inside a state: the plain machine carries it out
 * nested and at once, while the component machine finishes the change under way first. Door
 * machines are assembled inactive, because activation is when they collect and check their states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/statemachine/FSM.h"
#include "framework/core/statemachine/FSMState.h"
#include "framework/core/statemachine/StateMachine.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::SceneObject;

namespace {

// --- the plain machine ---------------------------------------------------------

class TrafficMachine;

// Enter and Exit are defined below the machine, since they call its members and need the complete
// type.
class TrafficState : public State<TrafficMachine> {
public:
    TrafficState(TrafficMachine& machine, std::string name) : State(machine), name(std::move(name)) {}
    void Enter() override;
    void Exit() override;
    std::string name;
    TrafficState* forwardOnEnter = nullptr;  // a change asked for from inside Enter
};

class TrafficMachine : public StateMachine<TrafficState, TrafficMachine> {
public:
    TrafficMachine() {
        // The order fixes the indices used with Get: 0 is Red, 1 is Green, 2 is Amber.
        for (const char* name : {"Red", "Green", "Amber"}) states.push_back(std::make_unique<TrafficState>(*this, name));
    }
    // The index is not checked and must be 0 to 2. The machine keeps ownership of the state.
    TrafficState* Get(int i) { return states[i].get(); }
    std::vector<std::string> trace;

private:
    std::vector<std::unique_ptr<TrafficState>> states;
};

void TrafficState::Enter() {
    owner.trace.push_back("enter " + name);
    if (TrafficState* next = forwardOnEnter) {
        // Cleared before the change, so that entering this state again does not forward a second
        // time.
        forwardOnEnter = nullptr;
        owner.ChangeState(next);
    }
}
void TrafficState::Exit() {
    // Records the current state during the exit, which shows that the machine replaces it only
    // after Exit has returned. It needs a current state to be set.
    owner.trace.push_back("exit " + name + " while current " + owner.CurrentState()->name);
}

TEST(StateMachineTest, ChangesExitTheOldStateThenEnterTheNew) {
    TrafficMachine machine;
    EXPECT_EQ(machine.CurrentState(), nullptr);
    machine.ChangeState(machine.Get(0));
    machine.ChangeState(machine.Get(0));  // to itself: exited and entered again
    machine.ChangeState(machine.Get(1));
    EXPECT_EQ(machine.CurrentState(), machine.Get(1));
    const std::vector<std::string> expected = {
        "enter Red", "exit Red while current Red", "enter Red", "exit Red while current Red", "enter Green",
    };
    EXPECT_EQ(machine.trace, expected);
}

TEST(StateMachineTest, ChangeFromInsideEnterTakesEffectAtOnce) {
    TrafficMachine machine;
    machine.Get(1)->forwardOnEnter = machine.Get(2);
    machine.ChangeState(machine.Get(1));
    EXPECT_EQ(machine.CurrentState(), machine.Get(2));
    // Green is left and Amber entered while the outer ChangeState call is still running, so both
    // are in the trace when it returns.
    const std::vector<std::string> expected = {"enter Green", "exit Green while current Green", "enter Amber"};
    EXPECT_EQ(machine.trace, expected);
}

// --- the component machine -----------------------------------------------------------

class DoorMachine;

class DoorState : public FSMState<DoorMachine> {
public:
    std::vector<std::string>* trace = nullptr;
    int ticks = 0;
    // Starts as true, so a false value later proves that OnEnter ran while the state was disabled.
    bool enabledDuringEnter = true;
    // A change this state asks for from inside its Enter or Exit.
    std::string changeOnEnter;
    std::string changeOnExit;

protected:
    void OnAwake() override { awake = true; }
    void OnEnter() override;
    void OnExit() override;
    void Tick() override { ++ticks; }

public:
    bool awake = false;
};

class DoorMachine : public FSM<DoorState, DoorMachine> {};

void DoorState::OnEnter() {
    enabledDuringEnter = IsEnabled();
    // The trace is optional: a state set up without Build has none.
    if (trace) trace->push_back("enter " + stateName);
    // The request is not cleared afterwards, so it is made again on each entry. The test with two
    // states asking for each other depends on this.
    if (!changeOnEnter.empty()) fsm->ChangeState(changeOnEnter);
}
void DoorState::OnExit() {
    if (trace) trace->push_back("exit " + stateName);
    if (!changeOnExit.empty()) fsm->ChangeState(changeOnExit);
}

class FSMTest : public ::testing::Test {
protected:
    // A machine object with one child per name, built inactive and then activated, as a scene builder does.
    DoorMachine* Build(const std::vector<std::string>& names, int defaultIndex = 0) {
        SceneObject* root = world.CreateObject("Door");
        // Names and the default state are filled in after the components are added, so the
        // activation that reads them has to wait until the end.
        root->SetActive(false);
        DoorMachine* machine = root->AddComponent<DoorMachine>();
        std::vector<DoorState*> made;
        for (const std::string& name : names) {
            // The object needs some name of its own; stateName keeps the empty string that the
            // blank-name check is to find.
            DoorState* state = world.CreateObject(name.empty() ? "Blank" : name, root)->AddComponent<DoorState>();
            state->stateName = name;
            state->trace = &trace;
            made.push_back(state);
        }
        // A negative index leaves the default state unset. Any other must lie within names.
        if (defaultIndex >= 0 && !made.empty()) machine->defaultState = made[defaultIndex];
        root->SetActive(true);
        return machine;
    }

    Engine::World world;
    // Declared after world because it is built from the world's console; members are also
    // destroyed in reverse order, so the capture goes first.
    ConsoleCapture capture{world.console};
    std::vector<std::string> trace;
};

TEST_F(FSMTest, StatesRestDisabledAndAreEnteredBeforeBeingEnabled) {
    DoorMachine* machine = Build({"Closed", "Open"});
    ASSERT_EQ(machine->States().size(), 2u);
    for (const auto& state : machine->States()) {
        EXPECT_TRUE(state->awake);
        EXPECT_FALSE(state->IsEnabled());
    }
    machine->StartFSM();
    DoorState* closed = machine->CurrentState();
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->StateName(), "Closed");
    EXPECT_EQ(machine->PreviousState(), nullptr);
    EXPECT_FALSE(closed->enabledDuringEnter);
    EXPECT_TRUE(closed->IsEnabled());

    world.RunFrames(2);
    machine->ChangeState("Open");
    world.RunFrames(1);
    EXPECT_EQ(machine->PreviousState(), closed);
    EXPECT_FALSE(closed->IsEnabled());
    // Closed ticked in the two frames before the change and not in the one after it, so disabling
    // a state stops its Tick.
    EXPECT_EQ(closed->ticks, 2);
    EXPECT_EQ(machine->CurrentState()->ticks, 1);

    machine->StopFSM();  // no Exit
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->PreviousState(), nullptr);
    for (const auto& state : machine->States()) EXPECT_FALSE(state->IsEnabled());
    // There is no "exit Open" at the end, although Open was current when the machine was stopped.
    const std::vector<std::string> expected = {"enter Closed", "exit Closed", "enter Open"};
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST_F(FSMTest, PlayOnStartEntersTheDefaultBeforeTheFirstFrame) {
    SceneObject* root = world.CreateObject("Door");
    root->SetActive(false);
    DoorMachine* machine = root->AddComponent<DoorMachine>();
    DoorState* open = world.CreateObject("Open", root)->AddComponent<DoorState>();
    open->stateName = "Open";
    machine->defaultState = open;
    machine->playOnStart = true;
    root->SetActive(true);
    // Activation alone does not enter the default state; the first step does.
    EXPECT_EQ(machine->CurrentState(), nullptr);
    world.Step();
    EXPECT_EQ(machine->CurrentState(), open);
}

TEST_F(FSMTest, SetUpErrorsAreReportedAndTheRestRegistered) {
    // The blank name sits at index 1, the second "Closed" at index 2, and -1 leaves out the
    // default. The errors are expected in that same order.
    DoorMachine* machine = Build({"Closed", "", "Closed", "Open"}, -1);
    const std::vector<std::string> expected = {
        "[FSM] Blank state name found! DoorState : Door",
        "[FSM] Duplicate state name Closed found! (anonymous namespace)::DoorState : Door",
        "[FSM] Default state has not been specified! Door",
    };
    EXPECT_EQ(capture.Texts(LogSeverity::Error), expected);
    // The first "Closed" in hierarchy order is the registered one.
    EXPECT_EQ(machine->GetState("Closed"), machine->States()[0].Get());
    // "Open" comes after both faulty entries, so finding it shows that they do not end the
    // registration.
    EXPECT_NE(machine->GetState("Open"), nullptr);

    // Drops the set-up errors so that the check below concerns StartFSM alone.
    capture.Clear();
    machine->StartFSM();  // no default: nothing to enter, no crash
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "There is no state to change to! Door"), 1);
}

TEST_F(FSMTest, UnknownNamesAreReportedAndChangeNothing) {
    DoorMachine* machine = Build({"Closed"});
    machine->StartFSM();
    DoorState* closed = machine->CurrentState();
    // The three calls fail with different message endings, so the list below also shows which call
    // reported what.
    machine->ChangeState("Ajar");
    machine->SetDefaultState("Ajar");
    EXPECT_EQ(machine->GetState("Ajar"), nullptr);
    EXPECT_EQ(machine->CurrentState(), closed);
    EXPECT_EQ(machine->defaultState.Get(), closed);
    const std::vector<std::string> expected = {
        "[FSM] State Ajar doesn't exist; cannot change state! Door",
        "[FSM] State Ajar doesn't exist; cannot set to default state! Door",
        "[FSM] State Ajar doesn't exist; cannot get state! Door",
    };
    EXPECT_EQ(capture.Texts(LogSeverity::Error), expected);
}

TEST_F(FSMTest, MachineWithoutStatesSaysSo) {
    SceneObject* root = world.CreateObject("Empty");
    root->AddComponent<DoorMachine>();
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[FSM] No states were found! Empty"), 1);
}

TEST_F(FSMTest, ChangeAskedForInsideEnterOrExitWaitsForTheChangeUnderWay) {
    struct Case {
        const char* what;
        const char* asker;
        bool onEnter;
    };
    const Case cases[] = {
        {"Opening asks for Open as it is entered", "Opening", true},
        {"Closed asks for Open as it is left", "Closed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        // Each case builds its own door in the same world; the trace is shared and was cleared
        // above.
        DoorMachine* machine = Build({"Closed", "Opening", "Open"});
        DoorState* asker = machine->GetState(c.asker);
        (c.onEnter ? asker->changeOnEnter : asker->changeOnExit) = "Open";
        machine->StartFSM();
        // In the first case Opening asks for Open in its OnEnter, in the second Closed asks in its
        // OnExit. Either way Opening is fully entered and left before Open, so both cases give the
        // same trace.
        machine->ChangeState("Opening");
        // Each state is left once, and the change asked for comes last instead of being overwritten.
        const std::vector<std::string> expected = {"enter Closed", "exit Closed", "enter Opening", "exit Opening",
                                                   "enter Open"};
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(machine->CurrentState(), machine->GetState("Open"));
        EXPECT_EQ(machine->PreviousState(), machine->GetState("Opening"));
        for (const auto& state : machine->States())
            EXPECT_EQ(state->IsEnabled(), state.Get() == machine->CurrentState()) << state->StateName();
    }
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(FSMTest, StatesThatKeepAskingForEachOtherAreStoppedWithAnError) {
    // Opening asks for Open and Open asks for Opening, so without a limit the change would not
    // come to an end. The test leaves open which of the two stays current.
    DoorMachine* machine = Build({"Closed", "Opening", "Open"});
    machine->GetState("Opening")->changeOnEnter = "Open";
    machine->GetState("Open")->changeOnEnter = "Opening";
    machine->StartFSM();
    machine->ChangeState("Opening");
    EXPECT_EQ(capture.Count(LogSeverity::Error, "States keep changing from inside Enter"), 1);
    // The machine stays usable: one state is current and only it is enabled.
    ASSERT_NE(machine->CurrentState(), nullptr);
    for (const auto& state : machine->States())
        EXPECT_EQ(state->IsEnabled(), state.Get() == machine->CurrentState()) << state->StateName();
    // With the requests gone, an ordinary change can settle again.
    machine->GetState("Opening")->changeOnEnter.clear();
    machine->GetState("Open")->changeOnEnter.clear();
    machine->ChangeState("Closed");
    EXPECT_EQ(machine->CurrentState(), machine->GetState("Closed"));
}

TEST_F(FSMTest, MessagesReachTheCurrentStateOrEveryState) {
    DoorMachine* machine = Build({"Closed", "Open"});
    std::vector<std::string> received;
    for (const auto& state : machine->States()) {
        DoorState* s = state.Get();
        // Only Closed gets a receiver, so Open can stand for a state that does not know the
        // message.
        if (s->stateName == "Closed")
            s->HandleMessage("Knock", [&received, s](const Engine::MessageArg& arg) {
                received.push_back(s->stateName + ":" + Engine::MessageText(arg));
            });
    }
    machine->SendMessageToCurrentState("Knock", std::string("x"));  // no current state: nothing
    machine->StartFSM();
    machine->SendMessageToCurrentState("Knock", std::string("a"));
    machine->SendMessageToAllStates("Knock", std::string("b"));  // Open has no receiver: skipped
    // "x" is absent because it was sent before any state was current. The empty console shows that
    // neither this nor the skipped Open was reported.
    EXPECT_EQ(received, (std::vector<std::string>{"Closed:a", "Closed:b"}));
    EXPECT_EQ(capture.Lines().size(), 0u);

    machine->ChangeState("Open");
    // Here a current state exists but has no receiver. Unlike sending to all states, this is
    // reported as an error.
    machine->SendMessageToCurrentState("Knock");
    EXPECT_EQ(capture.Texts(LogSeverity::Error), std::vector<std::string>{"SendMessage Knock has no receiver!"});
}

} // namespace
