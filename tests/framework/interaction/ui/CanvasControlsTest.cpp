/*
 * Exercises canvas buttons, toggles and sliders by calling their event handlers directly with
 * hand-made event data, then reading back state, tints, tweens, posted sounds and listener calls.
 * The base fixture sets up a world with an event system, a canvas and a loaded sound bank; Control
 * and Slider build controls under that canvas. Controls are assembled inactive so that they find
 * their children when they wake. The slider fixture extends the base one and records the values
 * its listener receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UICanvasButton.h"
#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "framework/interaction/ui/UICanvasSlider.h"
#include "framework/interaction/ui/UICanvasToggle.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::UI::Graphic;
using Engine::UI::Image;
using Engine::UI::Transition;

namespace {

// The event names must match those in AddSounds, since Posts compares what was posted by name.
constexpr const char* BUTTON_BANK = R"({"events": [
    {"name": "PLAY_SELECT", "length": 0.1},
    {"name": "PLAY_SUBMIT", "length": 0.1}
]})";

// World comes first among the members because capture and sound are initialised from it. The sound
// engine is only referenced here, not owned.
class CanvasControlsTest : public ::testing::Test {
protected:
    CanvasControlsTest() {
        sound.Initialize();
        // The bank has to be defined before LoadBank can find it by name.
        sound.DefineBank("Buttons", BUTTON_BANK, "Buttons.json");
        Platform::BankId id = 0;
        sound.LoadBank("Buttons", id);
        eventSystem = world.CreateObject("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        world.Step();
        // Discards what the setup itself logged, so a test sees only its own posts.
        sound.ClearLog();
    }

    /// A control with its image, a decoration image and a hover box child,
    /// built inactive and set up by the caller before it wakes.
    template <class T>
    T* Control(const char* name, const std::function<void(SceneObject*)>& setUp = {}) {
        SceneObject* o = world.CreateObject(name, canvas);
        o->SetActive(false);
        o->AddComponent<Image>();
        // A second graphic that is not the control's target; the raycast test needs it to tell the
        // two apart.
        world.CreateObject("Label", o)->AddComponent<Image>();
        SceneObject* hover = world.CreateObject("HoverBox", o);
        hover->AddComponent<Engine::BoxCollider>();
        hover->AddComponent<UICanvasSelectableCollider>();
        // An empty std::function must not be called, so the default argument is skipped here.
        if (setUp) setUp(o);
        T* control = o->AddComponent<T>();
        o->SetActive(true);
        return control;
    }

    // Runs from 0 to 1 over half a second, so a tween that was just started is still playing when
    // checked, and one that jumped to its end reads exactly 1.
    FloatTweener* Tween(SceneObject* parent, const char* name) {
        auto* tween = world.CreateObject(name, parent)->AddComponent<FloatTweener>();
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(0.5f);
        return tween;
    }

    // Filters the engine's log down to posts, in the order they were made, because it may contain
    // other kinds of entries.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post) out.push_back(e.name);
        return out;
    }

    // Builds one child per sound under a "Sounds" object. The child's name doubles as the
    // eventName, while the sound component gets the name used in the bank.
    void AddSounds(SceneObject* o) {
        SceneObject* sounds = world.CreateObject("Sounds", o);
        for (auto [name, event] : {std::pair{"PlayOnSelect", "PLAY_SELECT"}, std::pair{"PlayOnSubmit", "PLAY_SUBMIT"}}) {
            SceneObject* se = world.CreateObject(name, sounds);
            se->AddComponent<Platform::SoundObject>();
            se->AddComponent<Platform::SoundEventComponent>(std::string_view(event));
            se->AddComponent<SoundEvent>()->eventName = name;
        }
        // Added after the children, so that the sound events already exist when the container is
        // set up.
        sounds->AddComponent<SoundEventContainer>();
    }

    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    Engine::UI::EventSystem* eventSystem = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(CanvasControlsTest, OnlyTheTargetGraphicAnswersTheLaser) {
    auto* button = Control<UICanvasButton>("Button");
    ASSERT_NE(button->TargetGraphic(), nullptr);
    // Passing true includes inactive children, so a hidden graphic cannot escape the check. The
    // button's own image should accept raycasts and the label should not.
    for (Graphic* g : button->GetSceneObject()->GetComponentsInChildren<Graphic>(true))
        EXPECT_EQ(g->raycastTarget, g == button->TargetGraphic()) << g->GetSceneObject()->Name();
    EXPECT_TRUE(button->AllowPointing());
}

TEST_F(CanvasControlsTest, AllowedInputOfTheWindowSticksThroughEnableAndDisable) {
    struct Case {
        bool pointing, hovering;
    };
    // Runs the four combinations, because pointing and hovering must be stored independently of
    // each other.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "pointing " << c.pointing << " hovering " << c.hovering);
        auto* button = Control<UICanvasButton>("Button");
        auto* toggle = Control<UICanvasToggle>("Toggle");
        // Goes through the shared interface, so button and toggle must honour the same settings.
        for (IUICanvasSelectable* control : {static_cast<IUICanvasSelectable*>(button), static_cast<IUICanvasSelectable*>(toggle)}) {
            control->SetAllowedInput(c.pointing, c.hovering);
            control->SetSubmitControl(UIMotionControllerSubmitControl::Release);
            EXPECT_EQ(control->AllowPointing(), c.pointing);
            EXPECT_EQ(control->AllowHovering(), c.hovering);
            EXPECT_EQ(control->MotionControllerSubmitOn(), UIMotionControllerSubmitControl::Release);
        }
        ASSERT_NE(button->selectableCollider.Get(), nullptr);
        SceneObject* box = button->selectableCollider->GetSceneObject();
        Engine::Collider* collider = button->selectableCollider->selectableCollider.Get();
        ASSERT_NE(collider, nullptr);
        // Ends up active again after two rounds, which shows that waking does not overwrite the
        // window's choice. With hovering denied the box object itself stays off; with hovering
        // allowed its object stays on and only the collider switches with the button.
        for (bool active : {false, true, false, true}) {
            button->GetSceneObject()->SetActive(active);
            EXPECT_EQ(box->ActiveSelf(), c.hovering);
            if (c.hovering) {
                EXPECT_EQ(collider->IsEnabled(), active) << "hover box follows the control";
            }
        }
        world.Destroy(button->GetSceneObject());
        world.Destroy(toggle->GetSceneObject());
        // Lets the destruction finish before the next combination creates controls of the same
        // names.
        world.Step();
    }
}

TEST_F(CanvasControlsTest, TheOverrideIsTintedAndTheTargetGraphicIsKept) {
    // Filled in by the setUp callback, which captures it by reference and runs inside Control, so
    // it is valid once Control returns.
    Image* visual = nullptr;
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) {
        visual = world.CreateObject("Visual", o)->AddComponent<Image>();
    });
    button->visualGraphicOverride = visual;
    // Without a fade the tint is applied at once and can be read straight after OnSelect, with no
    // frame in between.
    button->colors.fadeDuration = 0.0f;
    Graphic* target = button->TargetGraphic();

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);  // Highlighted
    EXPECT_EQ(button->TargetGraphic(), target);
    EXPECT_EQ(visual->TintColor(), button->colors.highlightedColor);
    // White is the neutral tint, so the button's own image was left alone.
    EXPECT_EQ(target->TintColor(), Engine::Color(1.0f)) << "the target graphic keeps its look";
}

TEST_F(CanvasControlsTest, WithoutATransitionTheStateTweenersPlay) {
    FloatTweener *normal = nullptr, *highlighted = nullptr;
    UITweenerContainer* container = nullptr;
    // The container's entries pair a state name with its tween. They are filled before the button
    // wakes, but the button is pointed at the container only afterwards.
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) {
        container = o->AddComponent<UITweenerContainer>();
        normal = Tween(o, "NormalTween");
        highlighted = Tween(o, "HighlightedTween");
        container->tweeners.push_back({"Normal", normal});
        container->tweeners.push_back({"Highlighted", highlighted});
    });
    // The button already woke with its default transition, so changing these two fields shows
    // nothing until it is activated again below.
    button->transition = Transition::None;
    button->tweener = container;
    // Re-waking the control shows Normal at once: the tweener jumps to its end.
    button->GetSceneObject()->SetActive(false);
    button->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(normal->IsPlaying());
    EXPECT_FLOAT_EQ(normal->Current(), 1.0f);

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);
    // Unlike waking, a state change on a live button plays the tween over time.
    EXPECT_TRUE(highlighted->IsPlaying());
}

TEST_F(CanvasControlsTest, SoundsPlayOnlyWhileTheButtonIsInteractable) {
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) { AddSounds(o); });
    // The button found the container by itself; nothing in the test assigns it.
    ASSERT_NE(button->soundEventContainer.Get(), nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);
    button->OnSubmit(data);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SELECT", "PLAY_SUBMIT"}));
    EXPECT_EQ(clicks, 1);

    // Empties the log so that the check below cannot be confused by the two earlier posts.
    sound.ClearLog();
    // The handlers are still called directly afterwards, so the button itself has to refuse both
    // the sounds and the click.
    button->SetInteractable(false);
    button->OnSelect(data);
    button->OnSubmit(data);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasControlsTest, ToggleSwitchesOnWhenSelectedInGamepadModeOnly) {
    // Shared with the installed input: the test keeps its own pointer and changes the mode between
    // cases without installing again.
    auto input = std::make_shared<UITestSupport::FakeInput>();
    UIManagerInput::Install(world, input);
    struct Case {
        InputMode mode;
        bool isOnBySelected;
        bool expectedOn;
    };
    // Only the first row meets both conditions. The second has the wrong mode and the third has
    // the option off, so in both the toggle stays off.
    const Case cases[] = {
        {InputMode::Gamepad, true, true},
        {InputMode::MotionController, true, false},
        {InputMode::Gamepad, false, false},
    };
    for (const Case& c : cases) {
        input->mode = c.mode;
        auto* toggle = Control<UICanvasToggle>("Toggle");
        toggle->isOnBySelected = c.isOnBySelected;
        int changes = 0;
        toggle->onValueChanged.AddListener([&](bool) { ++changes; });
        Engine::UI::BaseEventData data(eventSystem);
        toggle->OnSelect(data);
        EXPECT_EQ(toggle->IsOn(), c.expectedOn) << static_cast<int>(c.mode) << " " << c.isOnBySelected;
        // One call when the toggle switches on, none when it stays off; selecting it must not
        // notify without a change.
        EXPECT_EQ(changes, c.expectedOn ? 1 : 0) << "listeners hear the switch like any change";
        world.Destroy(toggle->GetSceneObject());
        world.Step();
    }
}

} // namespace

// --- slider -----------------------------------------------------------------------------

namespace {

// Adds the slider's parts and a record of reported values. Calling Slider again redirects fill and
// handle to the new control, so they refer to the latest one.
class CanvasSliderTest : public CanvasControlsTest {
protected:
    /// A 100 x 100 slider at the canvas centre with a fill area and a handle
    /// area the size of the slider, a 10-wide handle.
    UICanvasSlider* Slider(float minValue, float maxValue, bool wholeNumbers) {
        SceneObject* o = world.CreateObject("Slider", canvas);
        // The areas, the fill and the handle are created while the slider sleeps; it is given its
        // fill and handle only after it is awake.
        o->SetActive(false);
        o->AddComponent<Image>();
        auto* slider = o->AddComponent<UICanvasSlider>();
        SceneObject* fillArea = world.CreateObject("FillArea", o);
        Engine::UI::RectTransform::Require(*fillArea);
        fill = world.CreateObject("Fill", fillArea)->AddComponent<Image>();
        SceneObject* handleArea = world.CreateObject("HandleArea", o);
        Engine::UI::RectTransform::Require(*handleArea);
        handle = &Engine::UI::RectTransform::Require(*world.CreateObject("Handle", handleArea));
        handle->SetSizeDelta({10.0f, 10.0f});
        o->SetActive(true);
        slider->fillRect(&fill->GetRectTransform());
        slider->handleRect(handle);
        slider->maxValue(maxValue);
        slider->minValue(minValue);
        slider->wholeNumbers(wholeNumbers);
        // Registered last, so changes caused by setting the range and the rounding are not
        // recorded in told.
        slider->onValueChanged().AddListener([this](float v) { told.push_back(v); });
        return slider;
    }

    // Puts the pointer at a world x. The slider is 100 wide and centred on the origin, so its
    // track runs from -50 to 50 and 10 units are a tenth of it.
    Engine::UI::PointerEventData PointerAt(float worldX) {
        Engine::UI::PointerEventData data(eventSystem);
        data.pointerCurrentRaycast.worldPosition = {worldX, 0.0f, 0.0f};
        return data;
    }

    Image* fill = nullptr;
    Engine::UI::RectTransform* handle = nullptr;
    std::vector<float> told;
};

TEST_F(CanvasSliderTest, WholeNumbersRoundHalvesToEvenAndStepByOne) {
    UICanvasSlider* slider = Slider(0.0f, 10.0f, true);
    EXPECT_FLOAT_EQ(slider->stepSize(), 1.0f);
    struct Case {
        float input, stored;
    };
    // 2.5 goes down to 2 and 3.5 goes up to 4, the even neighbour in both cases. -3 and 12.7 are
    // clamped to the bounds 0 and 10. The last case leaves the value at 10, which the silent
    // assignment below depends on.
    for (const Case c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{-3.0f, 0.0f}, Case{12.7f, 10.0f}}) {
        slider->value(c.input);
        EXPECT_FLOAT_EQ(slider->value(), c.stored) << c.input;
    }
    told.clear();
    slider->value(10.0f);
    EXPECT_TRUE(told.empty()) << "the value it already holds tells no listener";
}

TEST_F(CanvasSliderTest, EqualBoundsGiveNormalizedZero) {
    // The usual formula would divide 3 - 3 by 3 - 3 here, so an empty range needs a result of its
    // own.
    UICanvasSlider* slider = Slider(3.0f, 3.0f, false);
    slider->value(3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(CanvasSliderTest, FillAndHandleShowTheValueOnTheAxis) {
    UICanvasSlider* slider = Slider(0.0f, 1.0f, false);
    slider->value(0.25f);
    Engine::UI::RectTransform& fillRect = fill->GetRectTransform();
    EXPECT_EQ(fillRect.AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    // The fill stretches from the start of the axis to the value and spans the full height, while
    // the handle's two anchors share the same x, so it sits at 0.25 without stretching.
    EXPECT_EQ(fillRect.AnchorMax(), Engine::Vector2(0.25f, 1.0f));
    EXPECT_EQ(handle->AnchorMin(), Engine::Vector2(0.25f, 0.0f));
    EXPECT_EQ(handle->AnchorMax(), Engine::Vector2(0.25f, 1.0f));
    // The slider claims the handle's anchors as its own to drive, so they should not be set from
    // elsewhere.
    EXPECT_TRUE(slider->Tracker().IsDriven(handle, Engine::UI::DrivenTransformProperties::Anchors));

    slider->direction(UICanvasSlider::Direction::RightToLeft);
    // Mirrored, the value 0.25 lies at 1 - 0.25 = 0.75, and the fill now runs from there to the
    // right end. The value itself does not change.
    EXPECT_EQ(fillRect.AnchorMin(), Engine::Vector2(0.75f, 0.0f));
    EXPECT_EQ(handle->AnchorMin(), Engine::Vector2(0.75f, 0.0f));
}

TEST_F(CanvasSliderTest, PressingKeepsTheValueAndDraggingMovesItFromTheGrabPoint) {
    UICanvasSlider* slider = Slider(0.0f, 1.0f, false);
    auto press = PointerAt(0.0f);  // half the track away from the handle at the left end
    slider->OnInitializePotentialDrag(press);
    // Dragging starts with the first movement instead of waiting for a minimum distance.
    EXPECT_FALSE(press.useDragThreshold);
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The pointer moved 10 of 100 units since the press, so the value rises by 0.1. Jumping to the
    // pointer would have given 0.6 instead.
    auto drag = PointerAt(10.0f);
    slider->OnDrag(drag);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);

    // A secondary button never drags.
    auto other = PointerAt(30.0f);
    other.button = Engine::UI::PointerEventData::InputButton::Right;
    // With the primary button this position would have moved the value to 0.3.
    slider->OnDrag(other);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
}

TEST_F(CanvasSliderTest, ArrowsAlongTheAxisStepTheValue) {
    using Engine::UI::MoveDirection;
    using D = UICanvasSlider::Direction;
    struct Case {
        D direction;
        MoveDirection move;
        float expected;
    };
    // The step is a tenth of the range, so 0.5 becomes 0.6 or 0.4 depending on whether the arrow
    // points along the direction or against it. The last row presses across the axis and changes
    // nothing.
    const Case cases[] = {
        {D::LeftToRight, MoveDirection::Right, 0.6f}, {D::LeftToRight, MoveDirection::Left, 0.4f},
        {D::RightToLeft, MoveDirection::Right, 0.4f}, {D::RightToLeft, MoveDirection::Left, 0.6f},
        {D::BottomToTop, MoveDirection::Up, 0.6f},    {D::TopToBottom, MoveDirection::Up, 0.4f},
        {D::TopToBottom, MoveDirection::Down, 0.6f},  {D::LeftToRight, MoveDirection::Up, 0.5f},
    };
    for (const Case& c : cases) {
        UICanvasSlider* slider = Slider(0.0f, 1.0f, false);
        slider->direction(c.direction);
        slider->value(0.5f);
        // Setting the start value has already notified the listener; only the move should be
        // counted.
        told.clear();
        Engine::UI::AxisEventData data(eventSystem);
        data.moveDir = c.move;
        slider->OnMove(data);
        EXPECT_NEAR(slider->value(), c.expected, 1e-5f)
            << static_cast<int>(c.direction) << " " << static_cast<int>(c.move);
        // The exact float comparison works because both sides are the same literal. A move across
        // the axis must not notify, the others must notify once.
        EXPECT_EQ(told.size(), c.expected == 0.5f ? 0u : 1u);
        world.Destroy(slider->GetSceneObject());
        world.Step();
    }
}

} // namespace
