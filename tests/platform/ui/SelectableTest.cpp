/*
 * Drives buttons and toggles the way the event system does and checks what they show, what they
 * select and whom they tell. Each test gets a fresh world from the fixture, builds its controls
 * under one canvas, and mostly sends events through ExecuteEvents to the object that owns the
 * control. Results are read back from the control's selection state, from the event system's
 * current selection and from small listeners that count or record. Where time matters, the test
 * steps the world itself, so nothing moves on between two checks unless a run call stands between
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/platform/ui/UITestSupport.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

/// A button that records every state it shows and whether it was instant.
class StateButton : public Button {
public:
    // Pairs of state and instant flag, in the order shown. Tests clear the list once their setup
    // is done, so that sizes and indexes count only the transitions under test.
    std::vector<std::pair<SelectionState, bool>> shown;

protected:
    // Records first and then hands on to Button, so the real transition still takes place and
    // tests can check its visible result, such as a swapped sprite, beside the record.
    void DoStateTransition(SelectionState state, bool instant) override {
        shown.emplace_back(state, instant);
        Button::DoStateTransition(state, instant);
    }
};

class SelectableTest : public ::testing::Test {
protected:
    // Must stay the first member: world and canvas are initialised from it, and members are
    // initialised in the order they are declared.
    UITest::EventWorld env;
    World& world = env.world;
    SceneObject* canvas = UITest::Element(world, "Canvas", nullptr, {0.0f, 0.0f}, {800.0f, 600.0f});

    // Runs before the test body, so the canvas component is in place before a test creates its
    // controls under it.
    void SetUp() override { canvas->AddComponent<Canvas>(); }

    // Makes an object under the canvas at the default size of 100 by 100. The image goes on before
    // the control, so it is already there when the control is added.
    template <class T> T* Control(const std::string& name) {
        SceneObject* o = UITest::Element(world, name, canvas, {0.0f, 0.0f});
        o->AddComponent<Image>();
        return o->AddComponent<T>();
    }
    // Returns the event by value. Handlers take it by reference, so a test keeps it in a named
    // variable and can pass the same one through enter, down and exit.
    PointerEventData Pointer(PointerEventData::InputButton button = PointerEventData::InputButton::Left) {
        PointerEventData p(env.eventSystem);
        p.button = button;
        return p;
    }
};

TEST_F(SelectableTest, SubmitClicksOnceShowsPressedThenReturnsAfterTheFade) {
    auto* button = Control<StateButton>("OK");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Selecting the button first decides the state it returns to after the press: Highlighted, as
    // the last check expects, not Normal.
    env.eventSystem->SetSelectedGameObject(&button->Owner());
    // Drops what the selection itself recorded, so entry 0 is the submit's own transition.
    button->shown.clear();

    BaseEventData record(env.eventSystem);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(&button->Owner(), record);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(button->shown.size(), 1u);
    EXPECT_EQ(button->shown[0].first, SelectionState::Pressed);

    // With scaled time stopped, a fade that counted scaled seconds would never end and the second
    // transition would not arrive. The two runs bracket its length: still pressed after 0.05 s,
    // back after 0.15 s in total.
    world.time.timeScale = 0.0f; // the fade runs on unscaled time
    world.RunSeconds(0.05);
    EXPECT_EQ(button->shown.size(), 1u);
    world.RunSeconds(0.1);
    ASSERT_EQ(button->shown.size(), 2u);
    EXPECT_EQ(button->shown[1].first, SelectionState::Highlighted); // still selected
}

TEST_F(SelectableTest, ButtonsThatCannotTakeInputDoNotClick) {
    auto* button = Control<Button>("OK");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    PointerEventData right = Pointer(PointerEventData::InputButton::Right);
    ExecuteEvents::Execute<ExecuteEvents::PointerClick>(&button->Owner(),
                                                        right); // only the primary button clicks
    button->SetInteractable(false);
    BaseEventData record(env.eventSystem);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(&button->Owner(), record);
    // One check covers both attempts above, the right click on an enabled button and the submit on
    // a disabled one.
    EXPECT_EQ(clicks, 0);

    // The same button and listener now give exactly one click, which shows that the zero above
    // came from the refusals and not from a listener that was never connected.
    button->SetInteractable(true);
    PointerEventData left = Pointer();
    ExecuteEvents::Execute<ExecuteEvents::PointerClick>(&button->Owner(), left);
    EXPECT_EQ(clicks, 1);
}

// The listener runs inside OnSubmit, so the button is already inactive when control comes back
// there. From then on the submit must neither show Pressed nor leave a delayed return behind.
TEST_F(SelectableTest, AClickListenerThatHidesItsButtonEndsTheSubmitQuietly) {
    auto* button = Control<StateButton>("Close");
    button->onClick.AddListener([button] { button->Owner().SetActive(false); });
    button->shown.clear();
    ConsoleCapture capture(world.console);
    BaseEventData record(env.eventSystem);
    button->OnSubmit(record);
    // Gives a delayed return to the old state frames in which it would show up. The list was
    // cleared before the submit, so staying empty also means that hiding the button recorded no
    // transition.
    world.RunFrames(10);
    EXPECT_TRUE(button->shown.empty());
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);
}

TEST_F(SelectableTest, ClearingInteractableDeselectsTheSelectedControl) {
    auto* button = Control<Button>("OK");
    env.eventSystem->SetSelectedGameObject(&button->Owner());
    button->SetInteractable(false);
    // Clearing the flag has two effects: the event system is left with no selection, and the
    // control shows Disabled instead of falling back to Normal.
    EXPECT_EQ(env.eventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
}

TEST_F(SelectableTest, PointerStatesAndSelectionByPress) {
    auto* button = Control<StateButton>("OK");
    PointerEventData pointer = Pointer();
    ExecuteEvents::Execute<ExecuteEvents::PointerEnter>(&button->Owner(), pointer);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted);
    ExecuteEvents::Execute<ExecuteEvents::PointerDown>(&button->Owner(), pointer);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(env.eventSystem->CurrentSelectedGameObject(), &button->Owner()); // a press selects
    ExecuteEvents::Execute<ExecuteEvents::PointerExit>(&button->Owner(), pointer);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Highlighted); // held outside: only selected

    // A pointer down without pointer enter (a laser module that sends no enter) never shows Pressed.
    auto* other = Control<Button>("Other");
    // With the default mode this press would move the selection, as it did for the first button.
    // The new button would then be the selected one, and neither check below would hold.
    other->navigation.mode = Navigation::Mode::None;
    ExecuteEvents::Execute<ExecuteEvents::PointerDown>(&other->Owner(), pointer);
    EXPECT_EQ(other->CurrentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(env.eventSystem->CurrentSelectedGameObject(), &button->Owner()); // no navigation: not selected
}

TEST_F(SelectableTest, ActivationShowsTheStateAtOnceAndDeactivationClearsIt) {
    SceneObject* o = UITest::Element(world, "OK", canvas, {0.0f, 0.0f});
    // Made inactive before its components are added, so the transition kind, the sprite and the
    // selection are all in place before the button first becomes active.
    o->SetActive(false);
    auto* image = o->AddComponent<Image>();
    auto* button = o->AddComponent<StateButton>();
    button->transition = Transition::SpriteSwap;
    button->spriteState.highlightedSprite = std::make_shared<SpriteAsset>();
    env.eventSystem->SetSelectedGameObject(o); // selected while inactive
    o->SetActive(true);
    ASSERT_FALSE(button->shown.empty());
    // Only the last entry is checked, so activation may pass through other states first. The true
    // is the instant flag: a control that appears already selected does not fade into its
    // highlight.
    EXPECT_EQ(button->shown.back(), std::make_pair(SelectionState::Highlighted, true));
    EXPECT_EQ(image->ActiveSprite(), button->spriteState.highlightedSprite);

    o->SetActive(false);
    // The swapped sprite sits in the image's override. Clearing it on deactivation keeps a stale
    // highlight from showing when the object comes back.
    EXPECT_EQ(image->overrideSprite, nullptr);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
}

TEST_F(SelectableTest, AnimationTransitionSetsTheStatesTriggerAndClearsTheOthers) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Normal").AddTrigger("Glow"); // no pressed or disabled triggers
    controller->AddLayer("Base").AddState("Idle");
    SceneObject* o = UITest::Element(world, "OK", canvas, {0.0f, 0.0f});
    auto* animator = o->AddComponent<Animator>(controller);
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->transition = Transition::Animation;
    // Only this name is changed. The other states keep their default trigger names, which the
    // checks below show to be "Normal" and "Disabled".
    button->animationTriggers.highlightedTrigger = "Glow";
    ConsoleCapture capture(world.console);

    button->Select();
    EXPECT_EQ(button->LastAnimationTrigger(), "Glow");
    EXPECT_TRUE(animator->IsTriggerSet("Glow"));
    env.eventSystem->SetSelectedGameObject(nullptr);
    EXPECT_TRUE(animator->IsTriggerSet("Normal"));
    EXPECT_FALSE(animator->IsTriggerSet("Glow")); // a pending older trigger never fires late
    button->SetInteractable(false);               // the controller has no "Disabled": skipped
    // This reports the name the state asked for, even though the controller has no such trigger to
    // set. The warning count below shows that the gap is passed over silently.
    EXPECT_EQ(button->LastAnimationTrigger(), "Disabled");
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 0);
}

TEST_F(SelectableTest, ToggleTellsListenersOnlyOfChanges) {
    auto* toggle = Control<Toggle>("Sound");
    SceneObject* mark = UITest::Element(world, "Check", &toggle->Owner(), {0.0f, 0.0f});
    // The mark is an image on a child object, apart from the toggle's own image, so its alpha
    // follows the on state alone.
    toggle->SetGraphic(mark->AddComponent<Image>());
    // The alpha is read straight after the submit with no frame run between, so the mark has to
    // change at once instead of fading.
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    BaseEventData record(env.eventSystem);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(&toggle->Owner(), record);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(toggle->GetGraphic()->TintColor().a, 1.0f);
    toggle->SetIsOn(true); // no change
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FLOAT_EQ(toggle->GetGraphic()->TintColor().a, 0.0f);
    toggle->SetInteractable(false);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(&toggle->Owner(), record);
    EXPECT_FALSE(toggle->IsOn());
    // Of the four attempts only the first is heard: the submit turns the toggle on, SetIsOn(true)
    // changes nothing, the silent setter changes the value and the mark without a call, and the
    // submit on the disabled toggle is ignored.
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

TEST_F(SelectableTest, AThrowingClickListenerIsReportedAndTheRestStillRun) {
    auto* button = Control<Button>("OK");
    int after = 0;
    // Added first on purpose: the second listener can count only if the exception is caught around
    // the single call and not around the whole list. The message must then reach the console as
    // one error.
    button->onClick.AddListener([] { throw std::runtime_error("listener broke"); });
    button->onClick.AddListener([&after] { ++after; });
    ConsoleCapture capture(world.console);
    BaseEventData record(env.eventSystem);
    ExecuteEvents::Execute<ExecuteEvents::Submit>(&button->Owner(), record);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "listener broke"), 1);
}

} // namespace
