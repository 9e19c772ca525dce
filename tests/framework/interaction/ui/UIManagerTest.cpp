/*
 * Drives the menu manager through shows, hides, stacked groups, confirms and cancels, and checks
 * in which frame input comes back on. The fixture's tests put a recording fake on the manager's
 * input side: they set its flags by hand, step the simulated world, then read back the calls it
 * logged. An unanimated show or hide normally ends in the next step, so many expectations come in
 * pairs, before the step and after it. The last tests leave the fake out and join the manager to a
 * real event system and input module.
 */
#include <gtest/gtest.h>

#include "framework/interaction/ui/VRInputModule.h"
#include "platform/engine/Console.h"
#include "platform/ui/EventSystem.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using namespace UITestSupport;
using Engine::ConsoleCapture;
using Engine::LogSeverity;

namespace {

// world, manager, input, Group and Count come from the UIFixture base, so a test body uses them
// directly. A test that loops over cases builds further UIFixture objects instead, to give each
// case a fresh world.
class UIManagerTest : public ::testing::Test, public UIFixture {
protected:
    /// Shows a group and lets its one-frame show end.
    void ShowNow(TestGroup* g, bool additive = false) {
        // Suits groups without a show time. A group with one needs RunSeconds, because a single
        // step would leave it in the middle of its show.
        manager->ShowGroup(g, additive);
        world.Step();
    }
    /// A button held down for exactly one frame.
    void Press(bool& button) {
        // The flag has to be up before the step, since the manager looks at it during the frame,
        // and down again afterwards, or the next step would count as another press.
        button = true;
        world.Step();
        button = false;
    }
    void ExpectIdle() {
        EXPECT_EQ(manager->ActiveGroup(), nullptr);
        EXPECT_FALSE(manager->Interactable());
        EXPECT_FALSE(manager->IsTransitioning());
    }
};

// The group becomes active at once, but the callback, the interactable state and the pointer wait
// for the end of the show, which takes one frame even without animation.
TEST_F(UIManagerTest, UnanimatedShowEndsOneFrameLaterAndPointsWithTheLastUsedHand) {
    TestGroup* a = Group("A");
    a->pointable = true;
    a->maxDistance = 3.0f;
    world.Step();
    EXPECT_FALSE(a->Owner().ActiveSelf());  // not shown through the manager before its first frame
    EXPECT_EQ(input->registrations, 1);

    int done = 0;
    manager->ShowGroup(a, false, Count(done));
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(manager->ActiveGroup(), a);
    EXPECT_TRUE(manager->IsTransitioning());
    EXPECT_FALSE(manager->Interactable());
    EXPECT_FALSE(a->Interactable());
    // Emptied after the show has begun, so that the list compared below holds just the calls made
    // when the show ends.
    input->calls.clear();
    world.Step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_TRUE(a->Interactable());
    EXPECT_FALSE(manager->IsTransitioning());
    // The whole list is compared, so the order counts too: the right hand's pointer is shown and
    // posed first, then the group's distance of 3 goes to both hands, although only the right one
    // points.
    EXPECT_EQ(input->calls, (std::vector<std::string>{"show right", "pose right 1", "distance left 3.000000",
                                                      "distance right 3.000000"}));
    world.RunFrames(3);
    EXPECT_EQ(done, 1);

    // Showing the active group again does nothing and drops its callback.
    manager->ShowGroup(a, false, Count(done));
    world.Step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->Interactable());
}

// The first case hides A at once and shows B for 0.5 s, the second does the reverse. Input must
// follow the end of B's show in both, whether A's hide is already over or still running.
TEST_F(UIManagerTest, ReplacingShowTurnsInputOnOnlyAtTheEndOfTheShowWhicheverEndComesFirst) {
    struct Case {
        float showSecs, hideSecs;
    };
    for (Case c : {Case{0.5f, 0.0f}, Case{0.0f, 0.5f}}) {
        SCOPED_TRACE(c.showSecs);
        UIFixture f;
        TestGroup* a = f.Group("A", 0.0f, c.hideSecs);
        TestGroup* b = f.Group("B", c.showSecs, 0.0f);
        f.world.Step();
        f.manager->ShowGroup(a);
        f.world.Step();
        ASSERT_TRUE(f.manager->Interactable());

        int shown = 0, hidden = 0;
        f.manager->ShowGroup(b, false, f.Count(shown), f.Count(hidden));
        EXPECT_EQ(f.manager->ActiveGroup(), b);
        EXPECT_FALSE(a->Interactable());
        f.world.Step();  // the unanimated end comes first
        // Exactly one of the two callbacks has run after one frame. In the first case it is the
        // hide's, and input must still be off; in the second it is the show's, and input is on
        // while A is still hiding.
        EXPECT_EQ(shown + hidden, 1);
        EXPECT_EQ(f.manager->Interactable(), shown == 1);
        f.world.RunSeconds(0.6f);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1);
        EXPECT_TRUE(f.manager->Interactable());
        EXPECT_FALSE(f.manager->IsTransitioning());
        EXPECT_FALSE(a->Owner().ActiveSelf());
        EXPECT_EQ(a->resets, 2);  // at creation and after the hide
    }
}

// An additive show puts the group that was active on the list, oldest first, so the active group
// itself is not in it: with A, B and C shown in turn the list is [A, B] and C is active.
TEST_F(UIManagerTest, AdditiveShowKeepsTheGroupUnderneathAndHidingReturnsToIt) {
    TestGroup* a = Group("A");
    TestGroup* b = Group("B");
    TestGroup* c = Group("C");
    a->pointable = true;
    world.Step();
    ShowNow(a);

    ShowNow(b, true);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_FALSE(a->Interactable());
    ASSERT_EQ(manager->AdditiveGroups().size(), 1u);
    ShowNow(c, true);
    ASSERT_EQ(manager->AdditiveGroups().size(), 2u);
    EXPECT_EQ(manager->AdditiveGroups()[0].Get(), a);
    EXPECT_EQ(manager->AdditiveGroups()[1].Get(), b);

    // Back to B, then to A: each hide makes the group below active and input comes back at the hide's end.
    int hidden = 0;
    // The top of the list becomes active inside this call, and B itself is interactable right
    // away, while the manager holds its own input back until C's hide ends one frame later.
    manager->HideGroup(c, Count(hidden), true, nullptr);
    EXPECT_EQ(manager->ActiveGroup(), b);
    EXPECT_TRUE(b->Interactable());
    EXPECT_FALSE(manager->Interactable());
    world.Step();
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(manager->Interactable());

    input->calls.clear();
    manager->HideGroup(b, {}, true, nullptr);
    EXPECT_EQ(manager->ActiveGroup(), a);
    EXPECT_TRUE(manager->AdditiveGroups().empty());
    // The hands are released first, then the pointer goes to the hand of the group returned to.
    EXPECT_EQ(input->Of("show"), std::vector<std::string>{"show right"});
    EXPECT_EQ(input->calls.front(), "reset navigation");
    world.Step();
    EXPECT_TRUE(manager->Interactable());
    EXPECT_TRUE(a->Interactable());
    EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(UIManagerTest, ReplacingShowOfAGroupOnTheAdditiveListReturnsToItWithoutAnimation) {
    TestGroup* a = Group("A", 1.0f, 0.0f);  // a show would take a second
    TestGroup* b = Group("B");
    world.Step();
    manager->ShowGroup(a);
    world.RunSeconds(1.1f);
    ShowNow(b, true);

    int shown = 0, hidden = 0;
    // A waits on the list and is still visible, so the replacing show goes back to it instead of
    // starting its one-second show. The show callback and input therefore come before any step,
    // and only B's hide still needs a frame.
    manager->ShowGroup(a, false, Count(shown), Count(hidden));
    EXPECT_EQ(shown, 1);  // at once
    EXPECT_EQ(manager->ActiveGroup(), a);
    EXPECT_TRUE(manager->AdditiveGroups().empty());
    EXPECT_TRUE(manager->Interactable());
    world.Step();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_TRUE(manager->Interactable());
    EXPECT_FALSE(manager->IsTransitioning());
}

TEST_F(UIManagerTest, HideWithoutAnythingToReturnToEndsIdle) {
    TestGroup* a = Group("A");
    TestGroup* b = Group("B");
    world.Step();
    ShowNow(a);
    // returnToPrevious with an empty list; then a hide of a group that is not the active one.
    manager->HideGroup(a, {}, true, nullptr);
    world.Step();
    ExpectIdle();

    ShowNow(a);
    // B was not shown, yet hiding it also clears the active group A: the manager does not keep A
    // active just because another group was named.
    manager->HideGroup(b);
    EXPECT_EQ(manager->ActiveGroup(), nullptr);
    world.Step();
    ExpectIdle();
}

TEST_F(UIManagerTest, HideAllGroupsRunsItsCallbackOnceAfterTheLastHide) {
    TestGroup* groups[4];
    const char* names[4] = {"A", "B", "C", "D"};
    // The hides last 0.1, 0.2, 0.3 and 0.4 s. At 0.35 s three are over and D's is still running,
    // so the callback must wait; 0.1 s later, at 0.45 s, the last one has ended too.
    for (int i = 0; i < 4; ++i) groups[i] = Group(names[i], 0.0f, 0.1f * static_cast<float>(i + 1));
    world.Step();
    ShowNow(groups[0]);
    for (int i = 1; i < 4; ++i) ShowNow(groups[i], true);
    ASSERT_EQ(manager->AdditiveGroups().size(), 3u);

    int done = 0;
    manager->HideAllGroups(Count(done));
    EXPECT_TRUE(manager->AdditiveGroups().empty());
    EXPECT_EQ(manager->ActiveGroup(), nullptr);
    world.RunSeconds(0.35f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(manager->IsTransitioning());
    world.RunSeconds(0.1f);
    EXPECT_EQ(done, 1);
    ExpectIdle();
    for (TestGroup* g : groups) EXPECT_FALSE(g->Owner().ActiveSelf());

    manager->HideAllGroups(Count(done));
    EXPECT_EQ(done, 2);  // nothing to hide: at once
    ExpectIdle();
}

// B's hide finishes inside the HideAllGroups call, while A's takes another 0.5 s. Were the shared
// callback run as soon as no hide seemed pending, B's instant end would trigger it before A's hide
// had been counted.
TEST_F(UIManagerTest, AHideThatEndsAtOnceDoesNotEndAMultipleHideEarly) {
    TestGroup* a = Group("A", 0.0f, 0.5f);
    TestGroup* b = Group("B");
    world.Step();
    ShowNow(a);
    ShowNow(b, true);
    // B's parent goes inactive behind the manager's back: its hide can only end at once.
    Engine::SceneObject* holder = world.CreateObject("Holder");
    b->GetTransform().SetParent(&holder->GetTransform(), true);
    holder->SetActive(false);

    int done = 0;
    manager->HideAllGroups(Count(done));
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(manager->IsTransitioning());
    world.RunSeconds(0.6f);
    EXPECT_EQ(done, 1);
    ExpectIdle();
}

TEST_F(UIManagerTest, HideGroupsUntilHidesEverythingAboveAndActivatesTheStopGroup) {
    TestGroup* a = Group("A");
    TestGroup* x = Group("X");
    TestGroup* b = Group("B");
    TestGroup* c = Group("C");
    world.Step();
    ShowNow(a);
    ShowNow(x, true);
    ShowNow(b, true);
    ShowNow(c, true);  // list [A, X, B], C active

    int done = 0;
    // Works from the active group downwards: C and B hide, X leaves the list to become active, and
    // A stays below it. The second argument says whether the stop group is hidden as well.
    manager->HideGroupsUntil(x, false, true, Count(done));
    EXPECT_EQ(manager->ActiveGroup(), x);
    ASSERT_EQ(manager->AdditiveGroups().size(), 1u);
    EXPECT_EQ(manager->AdditiveGroups()[0].Get(), a);
    world.Step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_FALSE(c->Owner().ActiveSelf());
    EXPECT_TRUE(a->Owner().ActiveSelf());

    ConsoleCapture capture(world.console);
    // With X already active and not to be hidden there is nothing to do, so the call logs an error
    // and drops its callback. That shows in the final count of 2, which comes from the first call
    // and the inclusive one.
    manager->HideGroupsUntil(x, false, true, Count(done));
    EXPECT_EQ(capture.Count(LogSeverity::Error,
                            "[UIManager] Attempting to HideGroupUntil current active group X with inclusive being "
                            "false; call will be ignored. PLEASE FIX!"),
              1);
    EXPECT_EQ(manager->ActiveGroup(), x);
    EXPECT_TRUE(manager->Interactable());

    // Inclusive from the active group: only it hides and the top additive group comes back.
    manager->HideGroupsUntil(x, true, true, Count(done));
    EXPECT_EQ(manager->ActiveGroup(), a);
    world.Step();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(manager->Interactable());
}

TEST_F(UIManagerTest, DisableKeepsInputOffThroughTransitionsUntilEnabledAndSetInteractable) {
    TestGroup* a = Group("A");
    world.Step();
    // ShowGroup is called without a step, because Disable has to arrive while the show is still
    // running to produce the warning.
    manager->ShowGroup(a);
    ConsoleCapture capture(world.console);
    manager->Disable();
    EXPECT_EQ(capture.Count(LogSeverity::Warning,
                            "[UIManager] Attempting to manually SetNoninteractable while UI is transitioning! Make sure "
                            "this is intended behavior!"),
              1);
    world.Step();
    EXPECT_FALSE(manager->Interactable());
    EXPECT_FALSE(manager->IsTransitioning());

    // Two conditions must be met in order. SetInteractable has no effect while the manager is
    // disabled, and Enable lifts the block without turning input on, so a second SetInteractable
    // is needed.
    manager->SetInteractable();
    EXPECT_FALSE(manager->Interactable());
    manager->Enable();
    EXPECT_FALSE(manager->Interactable());
    manager->SetInteractable();
    EXPECT_TRUE(manager->Interactable());
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 1);  // no transition was running for the later calls
}

TEST_F(UIManagerTest, EndOfShowSelectsOnlyWhenTheInputNeedsASelection) {
    struct Case {
        const char* name;
        InputMode mode;
        bool hybrid;
        int hybridMode;
        bool rememberedIsLive;
        const char* expected;  // null: nothing selected
    };
    // A selection is wanted for a gamepad and for hybrid input that is navigating (hybridMode 1),
    // not for a pointing controller. The remembered object wins if the input side lists it as
    // live; in the last row it does not, and the group's default is taken.
    const Case cases[] = {
        {"pointer", MOTION_CONTROLLER, false, 0, true, nullptr},
        {"hybrid but pointing", MOTION_CONTROLLER, true, 0, true, nullptr},
        {"hybrid navigating", MOTION_CONTROLLER, true, 1, true, "Remembered"},
        {"gamepad remembers", GAMEPAD, false, 0, true, "Remembered"},
        {"gamepad, remembered gone quiet", GAMEPAD, false, 0, false, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIFixture f;
        f.input->mode = c.mode;
        f.input->allowHybrid = c.hybrid;
        f.input->hybridMode = c.hybridMode;
        TestGroup* a = f.Group("A");
        Engine::SceneObject* def = f.world.CreateObject("Default");
        Engine::SceneObject* remembered = f.world.CreateObject("Remembered");
        a->defaultSelected = def;
        a->lastSelected = remembered;
        if (c.rememberedIsLive) f.input->live.push_back(remembered);
        f.world.Step();
        f.manager->ShowGroup(a);
        f.input->calls.clear();
        f.world.Step();
        std::vector<std::string> expected;
        // A null expectation leaves the list empty, which demands that no select call was made at
        // all, not even one that clears the selection.
        if (c.expected) expected.push_back(std::string("select ") + c.expected);
        EXPECT_EQ(f.input->Of("select"), expected);
    }
}

TEST_F(UIManagerTest, ConfirmWithTheOtherHandMovesThePointerAndCountsAsCancelWhenPointingAtNothing) {
    TestGroup* a = Group("A");
    a->pointable = true;
    world.Step();
    ShowNow(a);

    input->calls.clear();
    // The pointer has been with the right hand, so a left confirm hands it over: the left pointer
    // is shown before the right one is hidden. Nothing is hit, but cancelOnEmpty is still off, so
    // no cancel follows.
    Press(input->leftConfirm);
    EXPECT_EQ(manager->lastUsedHandType, HandType::Left);
    EXPECT_EQ(input->calls, (std::vector<std::string>{"show left", "pose left 1", "hide right", "pose right 0"}));
    EXPECT_EQ(a->cancels, 0);  // the group does not cancel on an empty confirm

    a->cancelOnEmpty = true;
    input->calls.clear();
    input->leftConfirm = true;  // same hand: no pointer change
    input->raycastHit = true;
    world.Step();
    EXPECT_TRUE(input->calls.empty());
    EXPECT_EQ(a->cancels, 0);
    input->rightConfirm = true;
    input->raycastHit = false;
    world.Step();
    EXPECT_EQ(manager->lastUsedHandType, HandType::Right);
    EXPECT_EQ(a->cancels, 1);

    // Outside pointer mode confirms are not looked at.
    input->mode = GAMEPAD;
    Press(input->leftConfirm);
    EXPECT_EQ(manager->lastUsedHandType, HandType::Right);
}

TEST_F(UIManagerTest, CancelReachesOnlyAnInteractableActiveGroup) {
    TestGroup* a = Group("A", 0.2f, 0.0f);
    world.Step();
    manager->ShowGroup(a);
    Press(input->cancel);  // still showing
    EXPECT_EQ(a->cancels, 0);
    world.RunSeconds(0.3f);
    ASSERT_TRUE(manager->Interactable());
    Press(input->cancel);
    EXPECT_EQ(a->cancels, 1);

    // The game's cancel handler may hide the group: the frame stops there, the confirm is not looked at.
    a->cancelOnEmpty = true;
    // The handler changes the manager's state from within its own frame. With cancel and left
    // confirm down together, a frame that went on would move the pointer to the left hand, so the
    // hand staying Right shows that it stopped.
    a->onCancel = [this, a] { manager->HideGroup(a); };
    input->calls.clear();
    input->cancel = true;
    Press(input->leftConfirm);
    EXPECT_EQ(a->cancels, 2);
    EXPECT_EQ(manager->ActiveGroup(), nullptr);
    EXPECT_EQ(manager->lastUsedHandType, HandType::Right);
}

TEST_F(UIManagerTest, InputModeSwitchSelectsForGamepadAndClearsForPointer) {
    TestGroup* a = Group("A");
    Engine::SceneObject* def = world.CreateObject("Default");
    a->defaultSelected = def;
    world.Step();
    ShowNow(a);
    ASSERT_TRUE(input->handler);

    input->calls.clear();
    // The handler is the callback the manager gave to the input side; calling it directly stands
    // for a switch of input mode. It does nothing to the group while the manager is not
    // interactable, as the last lines check.
    input->handler(GAMEPAD);
    EXPECT_EQ(input->Of("select"), std::vector<std::string>{"select Default"});
    EXPECT_EQ(a->modeSwitches, 1);
    input->handler(MOTION_CONTROLLER);
    EXPECT_EQ(input->Of("select"), (std::vector<std::string>{"select Default", "select none"}));
    EXPECT_EQ(a->modeSwitches, 2);

    // The selection made through the module is remembered by the active group.
    Engine::SceneObject* other = world.CreateObject("Other");
    manager->SetLastSelectedObject(other);
    EXPECT_EQ(a->LastSelectedObject(), other);

    manager->SetNoninteractable();
    input->handler(GAMEPAD);
    EXPECT_EQ(a->modeSwitches, 2);
}

TEST_F(UIManagerTest, WithoutInputSideMenusStillRun) {
    // A null input side takes the fake away, and even a pointable group must then finish its show
    // and call back as usual.
    UIManagerInput::Install(world, nullptr);
    TestGroup* a = Group("A");
    a->pointable = true;
    world.Step();
    int done = 0;
    manager->ShowGroup(a, false, Count(done));
    world.Step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_FALSE(manager->HasSelectedObject());
}

} // namespace

namespace {

// Here the manager reaches the event system through the real module. SetNoninteractable therefore
// clears the actual selection, which the fake input side would only have logged.
TEST(UIManagerDefaultInputTest, SelectionGoesThroughTheSceneInputModuleAndIsRemembered) {
    Engine::World world;
    Engine::SceneObject* root = world.CreateObject("UIManager");
    auto* events = root->AddComponent<Engine::UI::EventSystem>();
    Engine::SceneObject* moduleObject = world.CreateObject("Input", root);
    auto* module = moduleObject->AddComponent<VRInputModule>();
    auto* manager = root->AddComponent<UIManager>();
    ASSERT_EQ(manager->InputModule(), module);

    Engine::SceneObject* o = world.CreateObject("G");
    auto* g = o->AddComponent<TestGroup>();
    Engine::SceneObject* choice = world.CreateObject("Choice");
    world.Step();
    manager->ShowGroup(g);
    world.Step();
    ASSERT_TRUE(manager->Interactable());
    EXPECT_FALSE(manager->HasSelectedObject());
    manager->SelectSceneObject(choice);
    EXPECT_EQ(events->CurrentSelectedGameObject(), choice);
    EXPECT_TRUE(manager->HasSelectedObject());
    EXPECT_EQ(g->LastSelectedObject(), choice);
    manager->SetNoninteractable();
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

// The manager is created before there is a module to find, so the lookup must happen again on
// first use, and the early miss must not be reported as an error.
TEST(UIManagerDefaultInputTest, AModuleMadeAfterTheManagerIsFoundWhenFirstNeeded) {
    Engine::World world;
    Engine::ConsoleCapture capture(world.console);
    Engine::SceneObject* root = world.CreateObject("UIManager");
    auto* manager = root->AddComponent<UIManager>();
    Engine::SceneObject* moduleObject = world.CreateObject("EventSystem", root);
    auto* events = moduleObject->AddComponent<Engine::UI::EventSystem>();
    auto* module = moduleObject->AddComponent<VRInputModule>();
    Engine::SceneObject* choice = world.CreateObject("Choice");
    manager->SelectSceneObject(choice);
    EXPECT_EQ(manager->InputModule(), module);
    EXPECT_EQ(events->CurrentSelectedGameObject(), choice);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 0);
}

TEST(UIManagerDefaultInputTest, AManagerWithoutAModuleSaysSoOnce) {
    Engine::World world;
    Engine::ConsoleCapture capture(world.console);
    auto* manager = world.CreateObject("Menus")->AddComponent<UIManager>();
    manager->SelectSceneObject(world.CreateObject("Choice"));
    EXPECT_FALSE(manager->HasSelectedObject());
    EXPECT_EQ(manager->InputModule(), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error, "UIManager Menus finds no VRInputModule"), 1);
    // Counting errors of whatever text as well shows that the three calls above, each of which
    // needs the module, logged nothing beyond that single message.
    EXPECT_EQ(capture.Count(Engine::LogSeverity::Error), 1);
}

} // namespace
