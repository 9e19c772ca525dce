/*
 * Tests canvas buttons and toggles by building controls in a fresh world, then calling their event
 * handlers directly or switching their objects off and on. The fixture first sets up a sound bank,
 * an event system and a canvas; Control then assembles an inactive object, lets the test add parts
 * to it and wakes it with the control attached. Results are read from the control's own state,
 * from image tints, from tweeners and from the posts in the sound log. Tests that loop over cases
 * destroy their controls and step the world before the next round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/FloatTweener.h"
#include "framework/core/SoundEvent.h"
#include "framework/core/SoundEventContainer.h"
#include "framework/core/UITweenerContainer.h"
#include "framework/interaction/UICanvasButton.h"
#include "framework/interaction/UICanvasSelectableCollider.h"
#include "framework/interaction/UICanvasToggle.h"
#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/framework/interaction/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::UI::Graphic;
using Engine::UI::Image;
using Engine::UI::Transition;

namespace {

// These event names are repeated in AddSounds and in the list the sound test expects, so a rename
// has to be made in all three places.
constexpr const char* BUTTON_BANK = R"({"events": [
    {"name": "PLAY_SELECT", "length": 0.1},
    {"name": "PLAY_SUBMIT", "length": 0.1}
]})";

class CanvasControlsTest : public ::testing::Test {
protected:
    CanvasControlsTest() {
        sound.Initialize();
        // The bank's text is registered under the name Buttons first, because LoadBank asks for it
        // by that name.
        sound.DefineBank("Buttons", BUTTON_BANK, "Buttons.json");
        Platform::BankId id = 0;
        sound.LoadBank("Buttons", id);
        eventSystem = world.CreateObject("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        world.Step();
        // Dropping whatever the set-up logged lets Posts start from an empty list in each test.
        sound.ClearLog();
    }

    /// A control with its image, a decoration image and a hover box child,
    /// built inactive and set up by the caller before it wakes.
    template <class T>
    T* Control(const char* name, const std::function<void(SceneObject*)>& setUp = {}) {
        SceneObject* o = world.CreateObject(name, canvas);
        o->SetActive(false);
        o->AddComponent<Image>();
        // A second image gives the control a graphic that is not its target, which the raycast
        // test needs to see switched off.
        world.CreateObject("Label", o)->AddComponent<Image>();
        SceneObject* hover = world.CreateObject("HoverBox", o);
        hover->AddComponent<Engine::BoxCollider>();
        hover->AddComponent<UICanvasSelectableCollider>();
        // The caller's parts go in before the control component is added, so tweeners, sounds or
        // extra images already exist when the control is created and woken.
        if (setUp) setUp(o);
        T* control = o->AddComponent<T>();
        o->SetActive(true);
        return control;
    }

    // Runs from 0 to 1 over half a second, so a current value of 1 means the tween has reached its
    // end, and one that was just started is still playing when it is checked without a step.
    FloatTweener* Tween(SceneObject* parent, const char* name) {
        auto* tween = world.CreateObject(name, parent)->AddComponent<FloatTweener>();
        tween->SetFromToValues(0.0f, 1.0f);
        tween->SetDurationSecs(0.5f);
        return tween;
    }

    // Returns the names of posted events in log order and skips entries of other kinds, so tests
    // can compare both which sounds were posted and their sequence.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post) out.push_back(e.name);
        return out;
    }

    // Builds one child per sound. The child's name, such as PlayOnSelect, also becomes the
    // SoundEvent's name, while the sound component gets the bank's name, PLAY_SELECT. The
    // container is added last so that its children are in place by then.
    void AddSounds(SceneObject* o) {
        SceneObject* sounds = world.CreateObject("Sounds", o);
        for (auto [name, event] : {std::pair{"PlayOnSelect", "PLAY_SELECT"}, std::pair{"PlayOnSubmit", "PLAY_SUBMIT"}}) {
            SceneObject* se = world.CreateObject(name, sounds);
            se->AddComponent<Platform::SoundObject>();
            se->AddComponent<Platform::SoundEventComponent>(std::string_view(event));
            se->AddComponent<SoundEvent>()->eventName = name;
        }
        sounds->AddComponent<SoundEventContainer>();
    }

    // Has to stay the first member: members are initialised in declaration order, and both the
    // console capture and the sound engine reference are made from the world.
    Engine::World world;
    Engine::ConsoleCapture capture{world.console};
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    Engine::UI::EventSystem* eventSystem = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(CanvasControlsTest, OnlyTheTargetGraphicAnswersTheLaser) {
    auto* button = Control<UICanvasButton>("Button");
    ASSERT_NE(button->TargetGraphic(), nullptr);
    for (Graphic* g : button->GetSceneObject()->GetComponentsInChildren<Graphic>(true))
        EXPECT_EQ(g->raycastTarget, g == button->TargetGraphic()) << g->GetSceneObject()->Name();
    EXPECT_TRUE(button->AllowPointing());
}

TEST_F(CanvasControlsTest, AllowedInputOfTheWindowSticksThroughEnableAndDisable) {
    struct Case {
        bool pointing, hovering;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "pointing " << c.pointing << " hovering " << c.hovering);
        auto* button = Control<UICanvasButton>("Button");
        auto* toggle = Control<UICanvasToggle>("Toggle");
        // Both controls are handled through their shared interface, so the same checks cover the
        // button and the toggle.
        for (IUICanvasSelectable* control : {static_cast<IUICanvasSelectable*>(button), static_cast<IUICanvasSelectable*>(toggle)}) {
            control->SetAllowedInput(c.pointing, c.hovering);
            control->SetSubmitControl(UIMotionControllerSubmitControl::Release);
            EXPECT_EQ(control->AllowPointing(), c.pointing);
            EXPECT_EQ(control->AllowHovering(), c.hovering);
            EXPECT_EQ(control->MotionControllerSubmitOn(), UIMotionControllerSubmitControl::Release);
        }
        ASSERT_NE(button->selectableCollider.Get(), nullptr);
        // Two steps lead to the box: the button refers to the component on HoverBox, and that
        // component refers to the physics collider beside it.
        SceneObject* box = button->selectableCollider->GetSceneObject();
        Engine::Collider* collider = button->selectableCollider->selectableCollider.Get();
        ASSERT_NE(collider, nullptr);
        // Control returns an awake button, so this sequence disables and wakes it twice. A
        // permission that was lost or reset on waking would show up in one of the rounds.
        for (bool active : {false, true, false, true}) {
            button->GetSceneObject()->SetActive(active);
            // The box's own active flag depends on the hovering permission alone; it stays on
            // while the button above it is switched off.
            EXPECT_EQ(box->ActiveSelf(), c.hovering);
            if (c.hovering) {
                EXPECT_EQ(collider->IsEnabled(), active) << "hover box follows the control";
            }
        }
        world.Destroy(button->GetSceneObject());
        world.Destroy(toggle->GetSceneObject());
        world.Step();
    }
}

TEST_F(CanvasControlsTest, TheOverrideIsTintedAndTheTargetGraphicIsKept) {
    Image* visual = nullptr;
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) {
        visual = world.CreateObject("Visual", o)->AddComponent<Image>();
    });
    button->visualGraphicOverride = visual;
    // With no fade the tint can be compared right after OnSelect, without stepping the world.
    button->colors.fadeDuration = 0.0f;
    Graphic* target = button->TargetGraphic();

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);  // Highlighted
    EXPECT_EQ(button->TargetGraphic(), target);
    EXPECT_EQ(visual->TintColor(), button->colors.highlightedColor);
    EXPECT_EQ(target->TintColor(), Engine::Color(1.0f)) << "the target graphic keeps its look";
}

TEST_F(CanvasControlsTest, WithoutATransitionTheStateTweenersPlay) {
    FloatTweener *normal = nullptr, *highlighted = nullptr;
    UITweenerContainer* container = nullptr;
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) {
        container = o->AddComponent<UITweenerContainer>();
        normal = Tween(o, "NormalTween");
        highlighted = Tween(o, "HighlightedTween");
        container->tweeners.push_back({"Normal", normal});
        container->tweeners.push_back({"Highlighted", highlighted});
    });
    // Both fields are set after the control has already woken, so it has to be switched off and on
    // again before the Normal state is shown through the tweeners.
    button->transition = Transition::None;
    button->tweener = container;
    // Re-waking the control shows Normal at once: the tweener jumps to its end.
    button->GetSceneObject()->SetActive(false);
    button->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(normal->IsPlaying());
    EXPECT_FLOAT_EQ(normal->Current(), 1.0f);

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);
    EXPECT_TRUE(highlighted->IsPlaying());
}

TEST_F(CanvasControlsTest, SoundsPlayOnlyWhileTheButtonIsInteractable) {
    auto* button = Control<UICanvasButton>("Button", [&](SceneObject* o) { AddSounds(o); });
    // The test never assigns this container; the button has to have picked it up from the children
    // AddSounds made.
    ASSERT_NE(button->soundEventContainer.Get(), nullptr);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);
    button->OnSubmit(data);
    EXPECT_EQ(Posts(), (std::vector<std::string>{"PLAY_SELECT", "PLAY_SUBMIT"}));
    EXPECT_EQ(clicks, 1);

    sound.ClearLog();
    // The click count is not reset along with the log, so a total that stays at 1 shows the second
    // submit did not reach the listener.
    button->SetInteractable(false);
    button->OnSelect(data);
    button->OnSubmit(data);
    EXPECT_TRUE(Posts().empty());
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasControlsTest, ToggleSwitchesOnWhenSelectedInGamepadModeOnly) {
    auto input = std::make_shared<UITestSupport::FakeInput>();
    // The test keeps its own pointer to the installed input, which lets it change the mode between
    // cases without installing another one.
    UIManagerInput::Install(world, input);
    struct Case {
        InputMode mode;
        bool isOnBySelected;
        bool expectedOn;
    };
    // The first case meets both conditions. The second lacks the gamepad mode and the third lacks
    // the flag, which shows that neither is enough alone.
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
        EXPECT_EQ(changes, c.expectedOn ? 1 : 0) << "listeners hear the switch like any change";
        world.Destroy(toggle->GetSceneObject());
        world.Step();
    }
}

} // namespace
