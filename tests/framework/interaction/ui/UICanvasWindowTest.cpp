/*
 * Checks how a canvas group moves between its windows: which one is active, which wait below it on
 * the overlay stack, how deep they lie and when input is on. Most tests start from Build, which
 * puts windows A, B and C under one menu object and shows the group through the manager; they then
 * call ShowWindow or HideWindow and step the simulated world. Checks made before a step cover what
 * changes at the call itself, checks after it what waits for the end of a show or hide. The last
 * two tests build their own objects, because they look at set-up alone and need nested controls or
 * clashing names.
 */
#include <gtest/gtest.h>

#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UICanvasGroup.h"
#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/engine/Console.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using namespace UITestSupport;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::SceneObject;

namespace {

/// A canvas control that records the window's input settings.
class TestCanvasButton : public Engine::UI::Selectable, public IUICanvasSelectable {
public:
    // The starting values differ from what Build gives the group (pointing on, submit on Release),
    // so a changed value proves that the settings reached the control.
    bool pointing = false, hovering = false;
    UIMotionControllerSubmitControl submitOn = UIMotionControllerSubmitControl::Press;
    void SetAllowedInput(bool allowPointing, bool allowHovering) override {
        pointing = allowPointing;
        hovering = allowHovering;
    }
    void SetSubmitControl(UIMotionControllerSubmitControl s) override { submitOn = s; }
    bool AllowHovering() const override { return hovering; }
    bool AllowPointing() const override { return pointing; }
    UIMotionControllerSubmitControl MotionControllerSubmitOn() const override { return submitOn; }
};

class TestWindow : public UICanvasWindow {
public:
    int cancels = 0;
    // The base handler is not called, so a cancel has no effect here except the count.
    void OnCancelPressed() override { ++cancels; }
};

class UICanvasWindowTest : public ::testing::Test, public UIFixture {
protected:
    SceneObject* root = nullptr;
    UICanvasGroup* group = nullptr;
    TestWindow *a = nullptr, *b = nullptr, *c = nullptr;
    TestCanvasButton* buttonA = nullptr;

    /// A window with a rect transform and one button; with seconds > 0 its show and hide take that long.
    TestWindow* MakeWindow(const char* name, float seconds = 0.0f) {
        SceneObject* o = world.CreateObject(name, root);
        Engine::UI::RectTransform::Require(*o);
        TestWindow* w = o->AddComponent<TestWindow>();
        // At 0 seconds the window gets no tweener, and its show or hide ends on the next step.
        // Otherwise the container is added after the window, so it is assigned by hand.
        if (seconds > 0.0f) {
            auto* container = o->AddComponent<UITweenerContainer>();
            container->tweeners.push_back({"Show", Tween(o, "ShowTween", seconds)});
            container->tweeners.push_back({"Hide", Tween(o, "HideTween", seconds)});
            w->tweener = container;
        }
        SceneObject* button = world.CreateObject((std::string(name) + "Button").c_str(), o);
        button->AddComponent<TestCanvasButton>();
        return w;
    }

    // bSeconds slows down B alone; A and C always show and hide within one frame.
    void Build(float bSeconds = 0.0f) {
        root = world.CreateObject("Menu");
        // The menu stays inactive while it is put together, so that the group wakes up with its
        // windows, settings and default window already in place.
        root->SetActive(false);
        a = MakeWindow("A");
        b = MakeWindow("B", bSeconds);
        c = MakeWindow("C");
        // Child 0 is the button only because A is made without tweens. Tween adds its objects
        // under the window before the button is created, so this lookup would not work for a timed
        // window.
        buttonA = a->Owner().GetChild(0)->GetComponent<TestCanvasButton>();
        group = root->AddComponent<UICanvasGroup>();
        group->allowPointing = true;
        group->motionControllerSubmitOn = UIMotionControllerSubmitControl::Release;
        group->defaultWindow = a;
        root->SetActive(true);
        // This step takes the new group through its first frame; the one after ShowGroup ends the
        // one-frame show, so tests begin with A active and taking input.
        world.Step();
        manager->ShowGroup(group);
        world.Step();
    }

    // The local value is relative to the menu object, so it changes with the scale of root as well
    // as with the stack depth.
    float Z(UICanvasWindow* w) const { return w->GetTransform().LocalPosition().z; }
};

TEST_F(UICanvasWindowTest, CreationSetsUpEveryWindowAndStartsOnTheDefaultOne) {
    Build();
    EXPECT_TRUE(buttonA->pointing);
    // Build never sets allowHovering, so hovering stays off while pointing is passed on.
    EXPECT_FALSE(buttonA->hovering);
    EXPECT_EQ(buttonA->submitOn, UIMotionControllerSubmitControl::Release);
    EXPECT_EQ(group->Window("B"), b);
    EXPECT_EQ(group->Window("Nope"), nullptr);
    EXPECT_EQ(group->ActiveWindow(), a);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(a->Interactable());
    EXPECT_TRUE(buttonA->IsEnabled());
    EXPECT_TRUE(group->HasPointableSelectable());
}

TEST_F(UICanvasWindowTest, OverlaysStackUpInDepthAndPopBack) {
    Build();
    // With true as second argument the active window stays visible and goes on the stack below the
    // new one: the stack is now [A] and B is active.
    group->ShowWindow(b, true);
    // Input goes off at the call, for the group, the covered window and its button, and comes back
    // for the new window once its show has ended.
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(a->Interactable());
    EXPECT_FALSE(buttonA->IsEnabled());
    ASSERT_EQ(group->OverlayStack().size(), 1u);
    // Depth is -0.05 per window on the stack: one below B gives -0.05, and the two below C further
    // down give -0.10.
    EXPECT_FLOAT_EQ(Z(b), -0.05f);
    world.Step();
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(b->Interactable());

    group->ShowWindow(c, true);
    world.Step();
    ASSERT_EQ(group->OverlayStack().size(), 2u);
    EXPECT_FLOAT_EQ(Z(c), -0.10f);

    // With no window to pop back to, just the top entry comes off the stack, so B becomes active
    // again and [A] remains.
    group->HideWindow(c, true, nullptr);
    EXPECT_EQ(group->ActiveWindow(), b);
    EXPECT_TRUE(b->Interactable());
    // The hidden window's depth goes back to 0 at the call, before its object is switched off on
    // the next step.
    EXPECT_FLOAT_EQ(Z(c), 0.0f);
    EXPECT_FLOAT_EQ(Z(b), -0.05f);  // a popped window keeps its depth
    world.Step();
    EXPECT_FALSE(c->Owner().ActiveSelf());
    EXPECT_TRUE(group->Interactable());

    // Showing the active window again does nothing.
    group->ShowWindow(b, true);
    EXPECT_EQ(group->OverlayStack().size(), 1u);
    EXPECT_TRUE(group->Interactable());
}

TEST_F(UICanvasWindowTest, OverlayDepthIsMeasuredInWorldUnits) {
    Build();
    root->GetTransform().SetLocalScale(Engine::Vector3(2.0f, 2.0f, 2.0f));
    group->ShowWindow(b, true);
    // The offset of 0.05 is divided by the menu's scale: 0.05 / 2 = 0.025 in local units.
    EXPECT_FLOAT_EQ(Z(b), -0.025f);
}

TEST_F(UICanvasWindowTest, ReplacingShowTakesTheDepthAndTurnsInputOnAtTheEndOfTheShow) {
    Build(0.5f);
    group->ShowWindow(c, true);  // C over A at -0.05
    world.Step();
    // With false the stack is left at [A], so B gets the same depth that C had, and C is hidden
    // instead of being kept below.
    group->ShowWindow(b, false);  // B replaces C: C hides in one frame, B shows for half a second
    EXPECT_FLOAT_EQ(Z(b), -0.05f);
    EXPECT_FLOAT_EQ(Z(c), 0.0f);
    world.Step();
    EXPECT_FALSE(c->Owner().ActiveSelf());
    EXPECT_FALSE(group->Interactable());  // the hide belongs to a show
    // B's show takes 0.5 s, which is 32 steps of 1/64 s; 0.55 s leaves a few steps to spare.
    world.RunSeconds(0.55f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(group->ActiveWindow(), b);
}

TEST_F(UICanvasWindowTest, HideUntilPopsAndHidesTheWindowsAbove) {
    Build();
    group->ShowWindow(b, true);
    world.Step();
    group->ShowWindow(c, true);  // stack [A, B]
    world.Step();
    // Popping runs until A comes off: B is taken from the stack and hidden together with C, and A
    // turns active.
    group->HideWindow(c, true, a);
    EXPECT_EQ(group->ActiveWindow(), a);
    EXPECT_TRUE(group->OverlayStack().empty());
    world.Step();
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_FALSE(c->Owner().ActiveSelf());
    EXPECT_TRUE(a->Interactable());
    EXPECT_TRUE(group->Interactable());

    // A popUntil that is not on the stack empties it and leaves no window active.
    group->ShowWindow(b, true);
    world.Step();
    // The stack is [A] here and C is not on it, so A is popped and hidden along with B.
    group->HideWindow(b, true, c);
    EXPECT_EQ(group->ActiveWindow(), nullptr);
    world.Step();
    EXPECT_FALSE(a->Owner().ActiveSelf());
}

TEST_F(UICanvasWindowTest, CancelReachesOnlyAnInteractableWindow) {
    Build(0.5f);
    group->ShowWindow(b, true);
    group->OnCancelPressed();  // B is still showing
    EXPECT_EQ(b->cancels, 0);
    world.RunSeconds(0.55f);
    group->OnCancelPressed();
    EXPECT_EQ(b->cancels, 1);
    // The window's own button handler ends in OnCancelPressed too, without going through the
    // group.
    b->OnNegativeActionButtonPressed();
    EXPECT_EQ(b->cancels, 2);
}

TEST_F(UICanvasWindowTest, HidingTheGroupResetsItToTheDefaultWindow) {
    Build();
    // The group is hidden with B over A on purpose: after the next show neither the overlay nor
    // the stack entry may be left.
    group->ShowWindow(b, true);
    world.Step();
    manager->HideGroup(group);
    world.Step();
    EXPECT_FALSE(root->ActiveSelf());
    manager->ShowGroup(group);
    world.Step();
    EXPECT_EQ(group->ActiveWindow(), a);
    EXPECT_TRUE(group->OverlayStack().empty());
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_FALSE(b->Owner().ActiveSelf());
    EXPECT_TRUE(manager->Interactable());
}

TEST_F(UICanvasWindowTest, DecorativeGraphicsStopBlockingThePointerButControlsKeepTheirs) {
    root = world.CreateObject("Menu");
    // The tree has a case for each rule: images directly and deeper under the window, one inside a
    // control, one on the window itself, and a nested window with its own control and image.
    root->SetActive(false);
    SceneObject* w = world.CreateObject("W", root);
    auto* ownImage = w->AddComponent<Engine::UI::Image>();
    auto* window = w->AddComponent<TestWindow>();
    auto* decoration = world.CreateObject("Decoration", w)->AddComponent<Engine::UI::Image>();
    SceneObject* panel = world.CreateObject("Panel", w);
    auto* deepDecoration = world.CreateObject("Deep", panel)->AddComponent<Engine::UI::Image>();
    SceneObject* button = world.CreateObject("Button", panel);
    auto* control = button->AddComponent<TestCanvasButton>();
    auto* insideControl = world.CreateObject("Label", button)->AddComponent<Engine::UI::Image>();
    SceneObject* nested = world.CreateObject("Nested", w);
    nested->AddComponent<TestWindow>();
    auto* nestedControl = world.CreateObject("NestedButton", nested)->AddComponent<TestCanvasButton>();
    auto* nestedImage = world.CreateObject("NestedImage", nested)->AddComponent<Engine::UI::Image>();
    group = root->AddComponent<UICanvasGroup>();
    group->defaultWindow = window;
    // Activation alone does the set-up; the checks below need neither a step nor a shown group.
    root->SetActive(true);

    EXPECT_FALSE(decoration->raycastTarget);
    EXPECT_FALSE(deepDecoration->raycastTarget);
    EXPECT_TRUE(insideControl->raycastTarget);
    EXPECT_TRUE(ownImage->raycastTarget);
    EXPECT_TRUE(nestedImage->raycastTarget == false);  // the nested window clears its own
    // NestedButton is missing from the list because it belongs to the nested window; the outer
    // search stops there.
    ASSERT_EQ(window->selectables.size(), 1u);
    EXPECT_EQ(window->selectables[0].Get(), control);
    (void)nestedControl;

    // Generated later: found again on recollection, with the control's own settings.
    auto* generated = world.CreateObject("Generated", panel)->AddComponent<TestCanvasButton>();
    auto* lateDecoration = world.CreateObject("Late", w)->AddComponent<Engine::UI::Image>();
    // The new objects are picked up by this call, which raises the list from one control to two
    // and clears the late image as well.
    window->RecollectSelectables();
    EXPECT_EQ(window->selectables.size(), 2u);
    EXPECT_FALSE(generated->pointing);
    EXPECT_FALSE(lateDecoration->raycastTarget);
}

TEST_F(UICanvasWindowTest, DuplicateWindowNamesAreReported) {
    // The capture has to exist before root is activated, since the duplicate is reported during
    // that set-up.
    ConsoleCapture capture(world.console);
    root = world.CreateObject("Menu");
    root->SetActive(false);
    SceneObject* first = world.CreateObject("Same", root);
    first->AddComponent<TestWindow>();
    SceneObject* second = world.CreateObject("Same", root);
    auto* secondWindow = second->AddComponent<TestWindow>();
    group = root->AddComponent<UICanvasGroup>();
    root->SetActive(true);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[UICanvasGroup] UICanvasGroup Menu has multiple UICanvasWindows named Same"), 1);
    // The later window does not take over the name, so a lookup never returns it, though it still
    // belongs to the group.
    EXPECT_NE(group->Window("Same"), secondWindow);
    EXPECT_EQ(secondWindow->canvasGroup.Get(), group);  // set up all the same
}

} // namespace
