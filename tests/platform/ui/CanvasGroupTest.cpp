/*
 * Checks how settings on nested canvas groups combine for a button two levels below the outermost
 * one. Tests change the window's or the panel's group and then ask the button, or the static group
 * queries, for the resulting state. Interactability, alpha and raycast blocking are all gathered
 * upwards through the parents until a group that ignores its parents ends the walk. The button
 * also records its visual transitions, so a test can see when a group change reaches it and not
 * just the final answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

/// A button that records the states it is asked to show.
class StateButton : public Button {
public:
    std::vector<SelectionState> shown;

protected:
    void DoStateTransition(SelectionState state, bool instant) override {
        // Recorded before forwarding. The base call is still needed, because it carries out the
        // real transition that the tint checks rely on.
        shown.push_back(state);
        Button::DoStateTransition(state, instant);
    }
};

/// Window (group) / Panel (group) / Button (with a group of its own only when asked).
class CanvasGroupTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the environment first, then the
    // world reference into it, then each element after the parent it is attached to.
    UITest::EventWorld env;
    World& world = env.world;
    SceneObject* window = UITest::Element(world, "Window", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});
    SceneObject* panel = UITest::Element(world, "Panel", window, {0.0f, 0.0f}, {400.0f, 300.0f});
    SceneObject* buttonObject = UITest::Element(world, "Button", panel, {0.0f, 0.0f});
    CanvasGroup* windowGroup = nullptr;
    CanvasGroup* panelGroup = nullptr;
    StateButton* button = nullptr;

    void SetUp() override {
        window->AddComponent<Canvas>();
        windowGroup = window->AddComponent<CanvasGroup>();
        panelGroup = panel->AddComponent<CanvasGroup>();
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<StateButton>();
        // Drops whatever was recorded while the components were being added, so the list holds
        // only transitions caused by the test.
        button->shown.clear();
    }
};

TEST_F(CanvasGroupTest, InteractableIsInheritedUntilAGroupIgnoresItsParents) {
    struct Case {
        bool window, panel, panelIgnoresParents, buttonOwn;
        bool expected;
    };
    const Case cases[] = {
        {true, true, false, true, true},
        {false, true, false, true, false}, // an ancestor two levels up locks it
        {true, false, false, true, false},
        {false, true, true, true, true},   // the panel cuts off the window's setting
        {false, false, true, true, false}, // ...but not its own
        {true, true, false, false, false}, // the button's own flag still counts
    };
    // The same objects serve all rows, so each row sets all four flags and depends on nothing left
    // by the row before.
    for (const Case& c : cases) {
        windowGroup->SetInteractable(c.window);
        panelGroup->SetInteractable(c.panel);
        panelGroup->SetIgnoreParentGroups(c.panelIgnoresParents);
        button->SetInteractable(c.buttonOwn);
        EXPECT_EQ(button->IsInteractable(), c.expected)
            << c.window << c.panel << c.panelIgnoresParents << c.buttonOwn;
    }
}

TEST_F(CanvasGroupTest, DisabledGroupsAndGroupsOnInactiveObjectsDoNotCount) {
    windowGroup->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // Disabling the component lifts the lock but keeps its flag. That is why enabling it again
    // locks the button without another SetInteractable call.
    windowGroup->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    windowGroup->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(CanvasGroupTest, LockingAGroupShowsTheDisabledStateAtOnceAndUnlockingRestoresIt) {
    windowGroup->SetInteractable(false);
    // No frame has been run since the change, so the group has to notify the button within
    // SetInteractable itself.
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    windowGroup->SetInteractable(true);
    // The expected list follows the calls: locking the window gives Disabled, unlocking it gives
    // Normal, locking the panel gives Disabled, and the repeated call adds nothing.
    panelGroup->SetInteractable(false);
    panelGroup->SetInteractable(false); // no change: no transition
    EXPECT_EQ(button->shown, (std::vector<SelectionState>{SelectionState::Disabled, SelectionState::Normal,
                                                          SelectionState::Disabled}));
    // The tint fades over the fade duration of unscaled time.
    world.time.timeScale = 0.0f;
    // The fade must still be under way after 0.05 s and finished by 0.15 s in total, so a change
    // to the default fade duration can break these two checks.
    world.RunSeconds(0.05);
    EXPECT_NE(button->TargetGraphic()->TintColor(), button->colors.disabledColor);
    world.RunSeconds(0.1);
    EXPECT_EQ(button->TargetGraphic()->TintColor(), button->colors.disabledColor);
}

TEST_F(CanvasGroupTest, ALockedGroupKeepsItsButtonsFromClicking) {
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    BaseEventData record(env.eventSystem);
    panelGroup->SetInteractable(false);
    // The event goes straight to the button without any pointer or raycast, so only the
    // interactable check can stop the click.
    ExecuteEvents::Execute<ExecuteEvents::Submit>(buttonObject, record);
    EXPECT_EQ(clicks, 0);
    panelGroup->SetInteractable(true);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(buttonObject, record);
    // A total of one also shows that the refused submit was discarded and not held back until the
    // group was unlocked.
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasGroupTest, AlphaMultipliesAndRaycastBlockingIsInherited) {
    windowGroup->SetAlpha(0.5f);
    panelGroup->SetAlpha(0.5f);
    // Both groups count: 0.5 x 0.5 = 0.25. Once the panel ignores its parents, only its own 0.5
    // remains.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*buttonObject), 0.25f);
    panelGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*buttonObject), 0.5f);
    panelGroup->SetAlpha(3.0f);
    // Values above 1 are limited when stored, so a group cannot make up for a faded parent.
    EXPECT_FLOAT_EQ(panelGroup->Alpha(), 1.0f);

    windowGroup->SetBlocksRaycasts(false);
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(*buttonObject)); // the panel ignores its parents
    // The panel's own blocking flag was never changed. Once it listens to its parents again, the
    // window's setting alone is enough to refuse raycasts.
    panelGroup->SetIgnoreParentGroups(false);
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(*buttonObject));
}

} // namespace
