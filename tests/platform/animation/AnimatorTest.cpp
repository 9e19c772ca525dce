/*
 * Drives an Animator from outside: a controller is built in code, handed to an Animator on an
 * object in a World, and time moves through world steps or direct Update calls. Behaviours and
 * message handlers append text to a shared journal, so one list comparison proves both what was
 * called and in which order. Triggers and Play calls are acted on by the next update, which is why
 * a step stands between a request and the check of the resulting state. Later groups use the same
 * pattern for clip events, nested machines, blends, callbacks that change their own animator, and
 * IK passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/IKPassReceiver.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

/// Writes every notice it hears, tagged with its label, into a journal that outlives the world.
class RecordingBehaviour : public StateMachineBehaviour {
public:
    // The journal is borrowed, not owned, so whoever creates the behaviour must keep it alive for
    // as long as callbacks can arrive.
    RecordingBehaviour(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { journal->push_back(label + ":enter"); }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { journal->push_back(label + ":exit"); }
    void OnStateMachineEnter(Animator&, int) override { journal->push_back(label + ":machine-enter"); }
    void OnStateMachineExit(Animator&, int) override { journal->push_back(label + ":machine-exit"); }
    Journal* journal;
    std::string label;
};

/// Turns the named message into journal lines.
class EventSink : public Component {
public:
    EventSink(Journal* journal, std::string message) : journal(journal), message(std::move(message)) {}
    Journal* journal;
    std::string message;

protected:
    void OnCreate() override {
        // The handler captures this and reads the message name at call time, so it relies on the
        // component being alive whenever a message is delivered.
        HandleMessage(message, [this](const MessageArg& arg) {
            // The text part comes first and the numeric parts are appended by the type held in the
            // argument: the int 7 sent as "Tick" gives "Tick:7", and a record with text "Splash"
            // and intValue 3 gives "Tick:Splash/3".
            std::string text = message + ":" + MessageText(arg);
            if (auto* i = std::get_if<int>(&arg)) text += std::to_string(*i);
            if (auto* r = std::get_if<MessageRecord>(&arg)) text += "/" + std::to_string(r->intValue);
            journal->push_back(text);
        });
    }
};

/// A window that opens on "ShowTrigger" and closes on "HideTrigger", with
/// clip events on its opening and a behaviour on every state.
std::shared_ptr<AnimatorController> WindowController(Journal* journal) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Window";
    // Page 2 and Rate 1.0 are the defaults that the tests compare against after a refused call or
    // a reactivation. Changing them here breaks those checks.
    c->AddTrigger("ShowTrigger").AddTrigger("HideTrigger").AddBool("Locked").AddInt("Page", 2).AddFloat("Rate", 1.0f);
    AnimatorLayer& base = c->AddLayer("Base Layer");
    // Hidden is added first and no defaultState is set, which makes it the entry state. The
    // reference is used again after three more AddState calls, so this setup needs a layer whose
    // states stay in place while it grows.
    AnimatorState& hidden = base.AddState("Hidden", {"Hidden", 1.0f, true});
    AnimationClip showClip{"Show", 0.5f, false};
    showClip.AddEvent(0.25f, "AnimationEvent", std::string("LookAtCamera")).AddEvent(0.5f, "AnimationEvent", std::string("finishOpen"));
    AnimatorState& show = base.AddState("Show", showClip);
    AnimatorState& shown = base.AddState("Shown", {"Shown", 1.0f, true});
    AnimatorState& hide = base.AddState("Hide", {"Hide", 0.5f, false});
    // Two conditions on one transition are joined with and: ShowTrigger must be set while Locked
    // is false. The trigger is left alone as long as Locked blocks the way.
    hidden.AddTransition("Show").When(AnimatorConditionMode::If, "ShowTrigger").When(AnimatorConditionMode::IfNot, "Locked");
    // The exit time is a fraction of the state's length, not seconds: 1.0 on the 0.5 s Show clip
    // lets the transition happen after half a second. It has no condition, so time alone decides.
    show.AddTransition("Shown").ExitTime(1.0f);
    shown.AddTransition("Hide").When(AnimatorConditionMode::If, "HideTrigger");
    // The target is given as a full path here and as a short name in the other transitions. Both
    // forms have to resolve to the same state.
    hide.AddTransition("Base Layer.Hidden").ExitTime(1.0f);
    // Labels equal the state names, so a journal line such as "Show:exit" names the state it came
    // from. The pointers refer to the layer's own states, which is needed for the behaviours to
    // end up in the controller.
    for (AnimatorState* s : {&hidden, &show, &shown, &hide}) s->AddBehaviour<RecordingBehaviour>(journal, s->name);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Builds a fresh controller on each call, while the journal is shared, so windows made in one
    // test write into the same list. The returned pointer is borrowed: the scene object holds the
    // component, and destroying that object ends the pointer's life.
    Animator* MakeWindow() {
        SceneObject* o = world.CreateObject("Window");
        o->AddComponent<EventSink>(&journal, "AnimationEvent");
        return o->AddComponent<Animator>(WindowController(&journal));
    }
    // IsName accepts the short name as well as the path with the layer in front, so callers may
    // pass "Hidden" or "Base Layer.Hidden".
    bool CurrentIs(Animator* a, const char* state) { return a->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // Declared before the world on purpose of lifetime: members are destroyed in reverse order, so
    // the world and the behaviours and sinks inside it go first, while their journal pointers are
    // still valid.
    Journal journal;
    World world;
};

// The sign matters because ids are plain ints. The hash of "a", 0xE8B7BE43, has its top bit set
// and must come out as -390611389, while 0x414FA339 has it clear and stays positive. A hash
// widened or clamped instead of reinterpreted would fail on the first kind.
TEST(AnimatorHashTest, IsCrc32OfTheNameAsASignedNumber) {
    struct Case {
        const char* name;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0u}, {"a", 0xE8B7BE43u}, {"123456789", 0xCBF43926u}, {"The quick brown fox jumps over the lazy dog", 0x414FA339u}};
    for (const Case& c : cases)
        EXPECT_EQ(Animator::StringToHash(c.name), static_cast<int>(static_cast<int32_t>(c.crc))) << c.name;
}

TEST_F(AnimatorTest, TriggerRunsTheOpeningClipItsEventsAndLeavesTheStateAfterItsLength) {
    Animator* a = MakeWindow();
    world.Step();
    EXPECT_TRUE(CurrentIs(a, "Base Layer.Hidden"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base Layer.Hidden"));

    // Setting the trigger changes no state by itself. The following step evaluates Hidden's
    // transition, enters Show and clears the trigger in the same update.
    a->SetTrigger("ShowTrigger");
    world.Step();
    EXPECT_TRUE(CurrentIs(a, "Show"));
    EXPECT_FALSE(a->IsTriggerSet("ShowTrigger")) << "the transition uses the trigger up";

    // Show lasts 0.5 s. After 0.40 s it must still be current, and after 0.15 s more, 0.55 s in
    // total, its exit time has passed. The margins on both sides keep the checks independent of
    // where a frame boundary falls.
    world.RunSeconds(0.40);
    EXPECT_TRUE(CurrentIs(a, "Show"));
    world.RunSeconds(0.15);
    EXPECT_TRUE(CurrentIs(a, "Shown"));

    // Both clip events stand before "Show:exit": events reached by the last update of a state have
    // to be sent before the state is left, or finishOpen would be late or lost.
    const Journal expected = {"Hidden:enter", "Hidden:exit", "Show:enter", "AnimationEvent:LookAtCamera",
                              "AnimationEvent:finishOpen", "Show:exit", "Shown:enter"};
    EXPECT_EQ(journal, expected);

    journal.clear();
    // Uses the hashed id instead of the name, so both overloads are shown to reach the same
    // parameter. The 0.6 s that follow cover the change to Hide and its 0.5 s clip, which returns
    // to Hidden unasked.
    a->SetTrigger(Animator::StringToHash("HideTrigger"));
    world.RunSeconds(0.6);
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    EXPECT_EQ(journal, (Journal{"Shown:exit", "Hide:enter", "Hide:exit", "Hidden:enter"}));
}

TEST_F(AnimatorTest, ConditionsMustAllHoldAndAWaitingTriggerStaysSet) {
    Animator* a = MakeWindow();
    a->SetBool("Locked", true);
    a->SetTrigger("ShowTrigger");
    // Several frames run so that a trigger used up by a failed attempt would show. Once Locked is
    // cleared, the one SetTrigger call made before is enough to open the window.
    world.RunFrames(5);
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    EXPECT_TRUE(a->IsTriggerSet("ShowTrigger"));
    a->SetBool("Locked", false);
    world.Step();
    EXPECT_TRUE(CurrentIs(a, "Show"));
    // HideTrigger was not set in this test, so this also shows that resetting an unset trigger is
    // harmless to its value.
    a->ResetTrigger("HideTrigger");
    EXPECT_FALSE(a->IsTriggerSet("HideTrigger"));
}

TEST_F(AnimatorTest, AConditionThatHeldWhileWaitingForTheExitTimeMustStillHoldWhenItComes) {
    // Idle loops once a second; it waves as the loop passes its middle while "Ready" is set.
    auto c = std::make_shared<AnimatorController>();
    c->name = "Greeter";
    c->AddBool("Ready");
    AnimatorLayer& base = c->AddLayer("Base Layer");
    // Exit time 0.5 on a looping state comes round once per loop, at 0.5, 1.5 and so on. The
    // condition is tested at that moment, not remembered from an earlier update.
    base.AddState("Idle", {"Idle", 1.0f, true}).AddTransition("Wave").ExitTime(0.5f).When(AnimatorConditionMode::If, "Ready");
    base.AddState("Wave", {"Wave", 1.0f, false});

    struct Case {
        const char* what;
        bool dropBeforeTheMiddle;
        const char* afterFirstMiddle;
    };
    const Case cases[] = {
        {"kept set", false, "Wave"},
        {"cleared before the middle", true, "Idle"},
    };
    // Both cases share one controller but get their own Animator, and Ready starts false again for
    // the second because parameter values belong to the animator. The world is not stepped, so the
    // Update calls are the sole source of time.
    for (const Case& k : cases) {
        Animator* a = world.CreateObject(k.what)->AddComponent<Animator>(c);
        a->Update(0.2f);
        a->SetBool("Ready", true);
        a->Update(0.1f);  // conditions hold, the middle is still ahead
        a->Update(0.1f);
        EXPECT_TRUE(CurrentIs(a, "Idle")) << k.what;
        if (k.dropBeforeTheMiddle) a->SetBool("Ready", false);
        // Idle has run 0.2 + 0.1 + 0.1 = 0.4 s and now goes to 0.6 s, crossing the exit time. The
        // result depends on Ready at this crossing.
        a->Update(0.2f);  // passes 0.5
        EXPECT_TRUE(CurrentIs(a, k.afterFirstMiddle)) << k.what;
        if (!k.dropBeforeTheMiddle) continue;
        a->SetBool("Ready", true);
        // Time goes from 0.6 to 0.8 with Ready set. No exit point lies between them, so Idle stays
        // although the condition holds; the next 0.8 s reach 1.6 and cross 1.5.
        a->Update(0.2f);
        EXPECT_TRUE(CurrentIs(a, "Idle")) << k.what << ": the middle of this loop is behind";
        a->Update(0.8f);  // passes 1.5
        EXPECT_TRUE(CurrentIs(a, "Wave")) << k.what;
    }
}

// A bad call must cost one warning and leave state and parameters as they were. The table mixes
// unknown names, known names used with the wrong type, a NaN and layer indices out of range, since
// the window has one layer, index 0.
TEST_F(AnimatorTest, UnknownNamesAndWrongKindsWarnAndChangeNothing) {
    Animator* a = MakeWindow();
    world.Step();
    struct Case {
        const char* what;
        std::function<void(Animator&)> call;
    };
    const std::vector<Case> cases = {
        {"unknown trigger", [](Animator& x) { x.SetTrigger("Missing"); }},
        {"unknown id", [](Animator& x) { x.SetFloat(12345, 1.0f); }},
        {"float on an int", [](Animator& x) { x.SetFloat("Page", 7.0f); }},
        {"bool on a trigger", [](Animator& x) { x.SetBool("ShowTrigger", true); }},
        {"trigger on a bool", [](Animator& x) { x.SetTrigger("Locked"); }},
        {"not a number", [](Animator& x) { x.SetFloat("Rate", std::nanf("")); }},
        {"unknown state", [](Animator& x) { x.Play("Base Layer.Nowhere"); }},
        {"state on a missing layer", [](Animator& x) { x.Play("Show", 3); }},
        {"missing layer info", [](Animator& x) { x.GetCurrentAnimatorStateInfo(1); }},
    };
    for (const Case& c : cases) {
        // A new capture per case starts the count from zero, so a warning from one row cannot hide
        // a missing one in the next.
        ConsoleCapture capture(world.console);
        c.call(*a);
        // The step gives a deferred request, such as Play, the chance to take effect before the
        // state is checked. It also must not repeat the warning, as exactly one is expected.
        world.Step();
        EXPECT_EQ(capture.Count(LogSeverity::Warning), 1) << c.what;
        EXPECT_TRUE(CurrentIs(a, "Hidden")) << c.what;
        EXPECT_EQ(a->GetInteger("Page"), 2) << c.what;
        EXPECT_FALSE(a->GetBool("Locked")) << c.what;
        // This also catches the NaN row: NaN equals nothing, so a stored one would fail the
        // comparison.
        EXPECT_FLOAT_EQ(a->GetFloat("Rate"), 1.0f) << c.what;
        EXPECT_FALSE(a->IsTriggerSet("ShowTrigger")) << c.what;
    }
}

TEST_F(AnimatorTest, ActivationRestartsTheEntryStateAndDeactivationDropsPendingTriggers) {
    Animator* a = MakeWindow();
    a->Play("Shown");
    world.Step();
    EXPECT_TRUE(CurrentIs(a, "Shown"));
    // Page and HideTrigger are changed away from their initial values so that the reset can be
    // seen. Without the reset, the pending trigger would move a restored Shown state on to Hide.
    a->SetInteger("Page", 9);
    a->SetTrigger("HideTrigger");
    a->Owner().SetActive(false);
    a->Owner().SetActive(true);
    // Read without an update in between: the entry state is reported right after activation,
    // although its OnStateEnter has not been called yet.
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    EXPECT_EQ(a->GetInteger("Page"), 2) << "parameters return to their defaults";
    EXPECT_FALSE(a->IsTriggerSet("HideTrigger"));
    // Clears the lines from before and during the toggle. Three frames then give a single enter,
    // so the restart enters the state once and not on each frame.
    journal.clear();
    world.RunFrames(3);
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    EXPECT_EQ(journal, (Journal{"Hidden:enter"})) << "the entry state is entered again at the next update";
}

TEST_F(AnimatorTest, KeepStateOnDisableKeepsStateAndParameters) {
    Animator* a = MakeWindow();
    // Has to be set before the object is deactivated. With it, the same toggle that resets the
    // window in the previous test leaves Shown and Page 9 in place.
    a->keepStateOnDisable = true;
    a->Play("Shown");
    world.Step();
    a->SetInteger("Page", 9);
    a->Owner().SetActive(false);
    a->Owner().SetActive(true);
    EXPECT_TRUE(CurrentIs(a, "Shown"));
    EXPECT_EQ(a->GetInteger("Page"), 9);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateAndKeepTimeLeavesACurrentStateRunning) {
    Animator* a = MakeWindow();
    // A zero-length update enters Hidden without moving time, so the numbers below start from a
    // known point.
    a->Update(0.0f);
    a->Play("Shown", 0, 0.25f);
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    // The pending Play starts Shown at 0.25 and this update's own 0.25 s is added on its 1 s clip,
    // giving 0.5. The jump needs no transition between the two states.
    a->Update(0.25f);
    EXPECT_TRUE(CurrentIs(a, "Shown"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // No start time is given, so the state keeps its position and goes from 0.5 to 0.75. Passing a
    // time, even 0.0 as in the next Play, moves the position instead.
    a->Play("Shown");  // already playing: plays on
    a->Update(0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    a->Play(Animator::StringToHash("Shown"), 0, 0.0f);
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(journal, (Journal{"Hidden:enter", "Hidden:exit", "Shown:enter"})) << "replaying the current state is no new entry";
}

TEST_F(AnimatorTest, ManualUpdateAdvancesADisabledAnimatorWhichFramesLeaveAlone) {
    Animator* a = MakeWindow();
    a->SetEnabled(false);
    // The trigger is set after disabling, which shows that a disabled animator still accepts
    // parameters. Ten frames neither use it nor move time; a direct Update does both.
    a->SetTrigger("ShowTrigger");
    world.RunFrames(10);
    EXPECT_TRUE(CurrentIs(a, "Hidden"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    a->Update(0.125f);
    EXPECT_TRUE(CurrentIs(a, "Show"));
    a->Update(0.125f);
    // The first Update spent its time on taking the transition, so Show began at 0. The second
    // adds 0.125 s of a 0.5 s clip, which is 0.25.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroPauses) {
    Animator* a = MakeWindow();
    a->Play("Shown", 0, 0.0f);
    a->Update(0.0f);
    // At speed 0 the 0.5 s update adds nothing. At speed 2 the 0.25 s update counts as 0.5 s, half
    // of the 1 s clip.
    a->speed = 0.0f;
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    a->speed = 2.0f;
    a->Update(0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, BehavioursAreOwnedPerAnimatorAndListedInOrder) {
    Animator* a = MakeWindow();
    Animator* b = MakeWindow();
    // Asked for before any update: the behaviours exist as soon as the controller is assigned. The
    // list follows the order in which the states were added.
    const auto listA = a->GetBehaviours<RecordingBehaviour>();
    const auto listB = b->GetBehaviours<RecordingBehaviour>();
    ASSERT_EQ(listA.size(), 4u);
    ASSERT_EQ(listB.size(), 4u);
    EXPECT_NE(listA[0], listB[0]);
    std::vector<std::string> labels;
    for (auto* r : listA) labels.push_back(r->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Hidden", "Show", "Shown", "Hide"}));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Hide")));
    EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Base Layer.Done")));
    // Layer 1 does not exist, and the answer is a plain false, the same as for an unknown state on
    // layer 0.
    EXPECT_FALSE(a->HasState(1, Animator::StringToHash("Hide")));
}

TEST_F(AnimatorTest, DestroyedAnimatorReadsNullAndLeavesTheSystem) {
    Animator* a = MakeWindow();
    // The raw pointer must not be used once its object is destroyed. The Ref is what can still be
    // asked, and it reads false then.
    Ref<Animator> ref(a);
    world.Destroy(&a->Owner());
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(AnimatorSystem::Of(world).Animators().empty());
}

TEST_F(AnimatorTest, OnlyActiveEnabledAnimatorsAreAdvancedAndTheyComeBackInCreationOrder) {
    Animator* first = MakeWindow();
    Animator* second = MakeWindow();
    Animator* third = MakeWindow();
    world.Step();
    first->SetEnabled(false);
    third->Owner().SetActive(false);
    // One animator is left out because its component is disabled, the other because its object is
    // inactive. Either is enough to drop it from the list.
    EXPECT_EQ(AnimatorSystem::Of(world).Animators(), std::vector<Animator*>{second});
    second->SetTrigger("ShowTrigger");
    world.Step();
    EXPECT_TRUE(CurrentIs(second, "Show"));
    // Third comes back before first, yet the list must read first, second, third. An
    // implementation that appends on activation would give the wrong order here.
    third->Owner().SetActive(true);
    first->SetEnabled(true);
    EXPECT_EQ(AnimatorSystem::Of(world).Animators(), (std::vector<Animator*>{first, second, third}));
    first->SetTrigger("ShowTrigger");
    third->SetTrigger("ShowTrigger");
    world.Step();
    EXPECT_TRUE(CurrentIs(first, "Show"));
    EXPECT_TRUE(CurrentIs(third, "Show"));
}

// --- clips -------------------------------------------------------------------------------

class ClipEventTest : public ::testing::Test {
protected:
    // One state without transitions, so the clip plays undisturbed and the journal holds nothing
    // but its "Tick" messages. No behaviours are attached.
    Animator* Make(AnimationClip clip) {
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base Layer").AddState("Loop", std::move(clip));
        SceneObject* o = world.CreateObject("Clip");
        o->AddComponent<EventSink>(&journal, "Tick");
        return o->AddComponent<Animator>(c);
    }
    Journal journal;
    World world;
};

TEST_F(ClipEventTest, LoopingClipFiresEachEventOncePerPass) {
    AnimationClip clip{"Loop", 1.0f, true};
    clip.AddEvent(0.0f, "Tick", std::string("start")).AddEvent(0.5f, "Tick", 7).AddEvent(1.0f, "Tick", std::string("end"));
    Animator* a = Make(clip);
    // 0.25 is exact in binary, so time lands precisely on 1.0, 2.0 and 2.5. The last 7 is sent at
    // 2.5 itself, which shows that an event lying exactly on an update's end belongs to that
    // update.
    for (int i = 0; i < 10; ++i) a->Update(0.25f);  // two and a half passes
    // At a pass boundary the old pass ends before the new one starts.
    const Journal expected = {"Tick:start", "Tick:7", "Tick:end", "Tick:start", "Tick:7", "Tick:end", "Tick:start", "Tick:7"};
    EXPECT_EQ(journal, expected);
}

TEST_F(ClipEventTest, RecordArgumentsReachTheHandlerAndMissingReceiversWarn) {
    AnimationClip clip{"Once", 1.0f, false};
    clip.AddEvent(0.5f, "Tick", MessageRecord{"Splash", 3, 0.5f}).AddEvent(0.75f, "NobodyListens");
    Animator* a = Make(clip);
    ConsoleCapture capture(world.console);
    a->Update(0.0f);
    a->Update(1.0f);
    // Runs on past the end of the clip. Neither the record nor the warning may come a second time,
    // because a one-shot clip does not pass its events again.
    a->Update(1.0f);
    EXPECT_EQ(journal, (Journal{"Tick:Splash/3"}));
    EXPECT_EQ(capture.Count(LogSeverity::Warning, "NobodyListens"), 1);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a one-shot clip keeps counting past its end";
}

TEST_F(ClipEventTest, HugeStepOnAShortLoopStaysBounded) {
    AnimationClip clip{"Loop", 0.01f, true};
    clip.AddEvent(0.0f, "Tick", 1);
    Animator* a = Make(clip);
    // Uses up the event at time 0, and the clear below removes it, so the count covers the huge
    // step alone.
    a->Update(0.0f);
    journal.clear();
    // One million seconds over a 0.01 s loop are 100 million passes, each with an event. Sending
    // them all would freeze the frame, so the number sent for one update has to be capped, here
    // somewhere from 60 to 70.
    a->Update(1.0e6f);
    EXPECT_LE(journal.size(), 70u);
    EXPECT_GE(journal.size(), 60u);
}

// --- sub-state machines, blends and callbacks that change the animator ----------------------

class AnimatorStateMachineTest : public ::testing::Test {
protected:
    Journal journal;
    World world;
};

TEST_F(AnimatorStateMachineTest, MachineBehavioursHearTheirStatesAndTheirOwnEnterAndExit) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("HoldRod");
    AnimatorLayer& l = c->AddLayer("Base Layer");
    // Names a state that is added on the next line, so the default is looked up later and not when
    // it is assigned. The path includes the machine but not the layer.
    l.defaultState = "Idle.Relaxed";
    // The third argument puts the state inside the machine "Idle", making its full path "Base
    // Layer.Idle.Relaxed". Hold has no machine, so moving between the two crosses the machine's
    // border.
    AnimatorState& relaxed = l.AddState("Relaxed", {"Relaxed", 1.0f, true}, "Idle");
    AnimatorState& hold = l.AddState("Hold", {"Hold", 1.0f, true});
    relaxed.AddTransition("Hold").When(AnimatorConditionMode::If, "HoldRod");
    hold.AddTransition("Idle.Relaxed").When(AnimatorConditionMode::IfNot, "HoldRod");
    l.StateMachine("Idle").AddBehaviour<RecordingBehaviour>(&journal, "IdleMachine");
    relaxed.AddBehaviour<RecordingBehaviour>(&journal, "Relaxed");
    hold.AddBehaviour<RecordingBehaviour>(&journal, "Hold");

    Animator* a = world.CreateObject("Hand")->AddComponent<Animator>(c);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base Layer.Idle.Relaxed"));
    a->Update(0.1f);
    a->SetBool("HoldRod", true);
    a->Update(0.1f);
    a->SetBool("HoldRod", false);
    a->Update(0.1f);
    // On the way in, the machine is entered first, then hears of the state, then the state's own
    // behaviour does. On the way out, the machine's exit comes after both state exits and before
    // the target state is entered.
    const Journal expected = {
        "IdleMachine:machine-enter", "IdleMachine:enter", "Relaxed:enter",                 // start
        "IdleMachine:exit",          "Relaxed:exit",      "IdleMachine:machine-exit", "Hold:enter",  // to Hold
        "Hold:exit",                 "IdleMachine:machine-enter", "IdleMachine:enter", "Relaxed:enter",  // back
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(a->GetBehaviours<RecordingBehaviour>().front()->label, "IdleMachine") << "machine behaviours come first";
}

TEST_F(AnimatorStateMachineTest, ATransitionWithADurationEntersAtItsStartAndExitsAtItsEnd) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    AnimatorLayer& l = c->AddLayer("Base Layer");
    AnimatorState& from = l.AddState("From", {"From", 1.0f, true});
    AnimatorState& to = l.AddState("To", {"To", 1.0f, true});
    from.AddTransition("To").When(AnimatorConditionMode::If, "Go").Duration(0.25f);
    from.AddBehaviour<RecordingBehaviour>(&journal, "From");
    to.AddBehaviour<RecordingBehaviour>(&journal, "To");
    Animator* a = world.CreateObject("Blend")->AddComponent<Animator>(c);
    a->Update(0.0f);
    a->SetTrigger("Go");
    // This update starts the blend but adds no time to it. The next two bring it to 0.125 and
    // 0.25, where it ends, so To has run 0.25 s by then. Until the end, From stays the current
    // state and To is reported as the next one.
    a->Update(0.125f);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("From"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("To"));
    EXPECT_EQ(journal, (Journal{"From:enter", "To:enter"}));
    a->Update(0.125f);
    EXPECT_TRUE(a->IsInTransition(0));
    a->Update(0.125f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("To"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_EQ(journal.back(), "From:exit");
}

/// Deactivates its object when its state is left, as a window hides itself.
class DeactivateOnExit : public StateMachineBehaviour {
public:
    explicit DeactivateOnExit(Journal* j) : journal(j) {}
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        journal->push_back("deactivate");
        // Runs in the middle of a transition, after the old state is left and before the new one
        // is entered. The animator has to notice the change when the call returns.
        animator.Owner().SetActive(false);
    }
    Journal* journal;
};

/// Swaps its animator's controller from inside a callback, and throws on a second state.
class SwapOnEnter : public StateMachineBehaviour {
public:
    SwapOnEnter(Journal* j, std::shared_ptr<AnimatorController> next) : journal(j), next(std::move(next)) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int) override {
        journal->push_back("swap");
        // Thrown before next is used, which matters because the test gives the "Throws" instance a
        // null controller.
        if (info.IsName("Throws")) throw std::runtime_error("boom");
        // Replaces the controller whose behaviour is executing. Whatever holds this instance must
        // keep it until the callback returns, since the next line still reads a member.
        animator.SetController(next);
        journal->push_back("after swap");  // this instance must still be alive here
    }
    Journal* journal;
    std::shared_ptr<AnimatorController> next;
};

TEST_F(AnimatorStateMachineTest, CallbacksThatDeactivateOrReplaceTheAnimatorStopTheUpdateSafely) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorLayer& l = c->AddLayer("Base Layer");
    AnimatorState& closing = l.AddState("Closing", {"Closing", 0.25f, false});
    AnimatorState& closed = l.AddState("Closed", {"Closed", 1.0f, true});
    closing.AddTransition("Closed").ExitTime(1.0f);
    closing.AddBehaviour<DeactivateOnExit>(&journal);
    closed.AddBehaviour<RecordingBehaviour>(&journal, "Closed");
    SceneObject* o = world.CreateObject("Panel");
    Animator* a = o->AddComponent<Animator>(c);
    // Closing ends after 0.25 s and its exit callback deactivates the panel. "Closed:enter" must
    // be missing from the journal although the transition had already begun.
    world.RunSeconds(0.5);
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(journal, (Journal{"deactivate"})) << "nothing runs after the object went inactive";

    journal.clear();
    auto replacement = std::make_shared<AnimatorController>();
    replacement->AddLayer("Base Layer").AddState("Throws").AddBehaviour<SwapOnEnter>(&journal, nullptr);
    auto first = std::make_shared<AnimatorController>();
    first->AddLayer("Base Layer").AddState("Start").AddBehaviour<SwapOnEnter>(&journal, replacement);
    o->SetActive(true);
    a->SetController(first);
    ConsoleCapture capture(world.console);
    // Enters Start, which swaps in the replacement. The update stops there: entering Throws right
    // away would add a second "swap" line.
    a->Update(0.1f);
    EXPECT_EQ(journal, (Journal{"swap", "after swap"}));
    a->Update(0.1f);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "boom"), 1) << "a failing behaviour is logged, not thrown";
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Throws"));
}

// --- IK ---------------------------------------------------------------------------------

class LookAtDriver : public Component, public IKPassReceiver {
public:
    std::vector<int> layers;
    void OnIKPass(int layer) override {
        layers.push_back(layer);
        auto* a = GetComponent<Animator>();
        // The weight of 2.0 is deliberately out of range to show the limit, while the others lie
        // inside it and must be kept unchanged.
        a->SetLookAtWeight(2.0f, 0.3f, 0.8f, 0.0f, 0.6f);
        a->SetLookAtPosition(Vector3(1, 2, 3));
    }
};

TEST(AnimatorIKTest, IKPassReachesReceiversForLayersThatAskForIt) {
    World world;
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base Layer").AddState("Idle");
    AnimatorLayer& upper = c->AddLayer("Upper");
    upper.ikPass = true;
    upper.AddState("Look");
    SceneObject* o = world.CreateObject("Guide");
    Animator* a = o->AddComponent<Animator>(c);
    auto* driver = o->AddComponent<LookAtDriver>();
    // Layer 0 leaves ikPass at its default and gets no call, so three frames give three calls with
    // index 1.
    world.RunFrames(3);
    EXPECT_EQ(driver->layers, (std::vector<int>{1, 1, 1}));
    EXPECT_FLOAT_EQ(a->LookAtWeight().weight, 1.0f) << "weights are limited to 0..1";
    EXPECT_FLOAT_EQ(a->LookAtWeight().bodyWeight, 0.3f);
    EXPECT_FLOAT_EQ(a->LookAtWeight().headWeight, 0.8f);
    EXPECT_FLOAT_EQ(a->LookAtWeight().clampWeight, 0.6f);
    EXPECT_EQ(a->LookAtPosition(), Vector3(1, 2, 3));
    // First the receiver is disabled while the animator runs, then the animator while the receiver
    // is enabled. Neither step may add a call, so the count stays at 3.
    driver->SetEnabled(false);
    world.Step();
    a->SetEnabled(false);
    driver->SetEnabled(true);
    world.Step();
    EXPECT_EQ(driver->layers.size(), 3u);
}

} // namespace
