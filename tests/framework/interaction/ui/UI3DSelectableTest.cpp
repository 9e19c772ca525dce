/*
 * Exercises the 3D controls: how their point and hover colliders follow the allowed input, how
 * navigation moves the selection, and how a button answers events with animation, sound and
 * vibration. Control builds an object inactive, adds collider children and optional parts, and
 * activates it last, which is when the control looks up what belongs to it. The tests then call
 * the event handlers directly and observe the results through the event system, animator triggers,
 * the sound log, the captured console and an overridden vibration method. The world and the UI
 * manager are shared with the fixture base, so a test that makes the manager non-interactable
 * affects every control in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Layers.h"
#include "framework/core/sound/SoundEvent.h"
#include "framework/core/Utils.h"
#include "framework/core/sound/SoundEventContainer.h"
#include "framework/interaction/ui/UI3DButton.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Console.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEngine.h"
#include "platform/ui/EventSystem.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using Engine::UI::MoveDirection;

namespace {

// The names must match those that AddSounds gives to its sound components, as posts are checked by
// these names.
constexpr const char* BUTTON_BANK = R"({"events": [
    {"name": "PLAY_SELECT", "length": 0.1},
    {"name": "PLAY_SUBMIT", "length": 0.1}
]})";

/// A plain control (the base is abstract in use: the game always derives).
struct PlainSelectable : UI3DSelectable {};

class UI3DSelectableTest : public ::testing::Test, public UITestSupport::UIFixture {
protected:
    UI3DSelectableTest() {
        // The order matters: the engine is initialised, then the bank is defined, and only then
        // can it be loaded by name.
        sound.Initialize();
        sound.DefineBank("Buttons", BUTTON_BANK, "Buttons.json");
        Platform::BankId id = 0;
        sound.LoadBank("Buttons", id);
        eventSystem = world.CreateObject("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        world.Step();
        // Clears what the set-up itself logged, so that Posts reports just what the test causes.
        sound.ClearLog();
    }

    /// A collider child of the given name on its layer, leading back to nothing yet.
    UI3DSelectableCollider* ColliderChild(SceneObject* parent, const char* name, int layer) {
        SceneObject* child = world.CreateObject(name, parent);
        child->SetLayer(layer);
        auto* box = child->AddComponent<Engine::BoxCollider>();
        auto* collider = child->AddComponent<UI3DSelectableCollider>();
        // Links the component to its box by hand; the target control is set later, once the
        // control exists.
        collider->selectableCollider = box;
        return collider;
    }

    /// Builds the control inactive, sets it up, then activates it as a template would.
    template <class T>
    T* Control(const char* name, bool allowPointing, bool allowHovering, bool withPoint = true, bool withHover = true,
               const std::function<void(SceneObject*, T*)>& setUp = {}) {
        SceneObject* o = world.CreateObject(name);
        // Activation is held back so that the control finds its colliders, flags and extras in
        // place when it wakes up.
        o->SetActive(false);
        // Leaving out a child yields a null pointer here and lets a test build a broken control on
        // purpose.
        UI3DSelectableCollider* point = withPoint ? ColliderChild(o, "PointCollider", Layers::UI3DPointableObject) : nullptr;
        // Nested one level down: the lookup searches the whole subtree.
        SceneObject* holder = world.CreateObject("Holder", o);
        UI3DSelectableCollider* hover = withHover ? ColliderChild(holder, "HoverCollider", Layers::UI3DHoverableObject) : nullptr;
        T* control = o->AddComponent<T>();
        control->allowPointing = allowPointing;
        control->allowHovering = allowHovering;
        if (point) point->SetTargetSelectable(control);
        if (hover) hover->SetTargetSelectable(control);
        // Runs after the colliders are linked and before activation, so an animator, tweener or
        // sound container added here is present when the control looks for it.
        if (setUp) setUp(o, control);
        o->SetActive(true);
        return control;
    }

    // The result of the lookup is dereferenced at once, so the named child must exist. It may be
    // inactive, as it is for a control whose input is not allowed.
    static SceneObject* ChildObject(UI3DSelectable* control, const char* name) {
        return &Utils::FindChild(control->GetSceneObject()->GetTransform(), name)->Owner();
    }

    // Keeps only the posted events, in the order they were logged, and drops the other kinds of
    // log entry.
    std::vector<std::string> Posts() const {
        std::vector<std::string> out;
        for (const Platform::SoundLogEntry& e : sound.Log())
            if (e.kind == Platform::SoundLogKind::Post) out.push_back(e.name);
        return out;
    }

    /// The button's "PlayOnSelect" and "PlayOnSubmit" events under it, then its container.
    void AddSounds(SceneObject* o) {
        SceneObject* sounds = world.CreateObject("Sounds", o);
        for (auto [name, event] : {std::pair{"PlayOnSelect", "PLAY_SELECT"}, std::pair{"PlayOnSubmit", "PLAY_SUBMIT"}}) {
            SceneObject* se = world.CreateObject(name, sounds);
            se->AddComponent<Platform::SoundObject>();
            se->AddComponent<Platform::SoundEventComponent>(std::string_view(event));
            // This is the name the button looks up, such as "PlayOnSelect". It differs from the
            // sound engine's own event name, such as "PLAY_SELECT", which is what Posts returns.
            se->AddComponent<SoundEvent>()->eventName = name;
        }
        // Added last, when the sound events it is to hold already exist below it.
        sounds->AddComponent<SoundEventContainer>();
    }

    // The world comes from a base class, and bases are constructed before members, so its console
    // is ready here.
    Engine::ConsoleCapture capture{world.console};
    Platform::SoundEngine& sound = Platform::SoundEngine::Of(world);
    Engine::UI::EventSystem* eventSystem = nullptr;
};

// An animator controller with the five button triggers and one state. It defines no transitions,
// so nothing uses up a trigger and the tests can see which ones are still set.
std::shared_ptr<Engine::AnimatorController> ButtonController() {
    auto c = std::make_shared<Engine::AnimatorController>();
    for (const char* t : {"OnSelectTrigger", "OnDeselectTrigger", "OnPointerDownTrigger", "OnPointerUpTrigger",
                          "OnSubmitTrigger"})
        c->AddTrigger(t);
    c->AddLayer("Base Layer").AddState("Idle");
    return c;
}

// --- colliders ------------------------------------------------------------------------

TEST_F(UI3DSelectableTest, CollidersFollowTheAllowedInputAndTheGroupSwitch) {
    struct Case {
        bool pointing, hovering;
    };
    // Covers all four combinations of pointing and hovering.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "pointing " << c.pointing << " hovering " << c.hovering);
        auto* control = Control<PlainSelectable>("Control", c.pointing, c.hovering);
        ASSERT_NE(control->pointCollider.Get(), nullptr);
        ASSERT_NE(control->hoverCollider.Get(), nullptr);
        // An input that is not allowed switches off the whole child object, not just its collider
        // component.
        EXPECT_EQ(ChildObject(control, "PointCollider")->ActiveSelf(), c.pointing);
        EXPECT_EQ(ChildObject(control, "HoverCollider")->ActiveSelf(), c.hovering);

        // A group that never became interactable leaves the control inactive although its object is active.
        control->DisableColliders();
        EXPECT_TRUE(control->GetSceneObject()->ActiveInHierarchy());
        EXPECT_FALSE(control->IsActive());

        control->EnableColliders();
        EXPECT_TRUE(control->IsActive());
        // Enabling the group brings back only the colliders of allowed inputs: with pointing false
        // and hovering true, the hover box is enabled and the point box stays off.
        EXPECT_EQ(control->pointCollider->selectableCollider->IsEnabled(), c.pointing);
        EXPECT_EQ(control->hoverCollider->selectableCollider->IsEnabled(), c.hovering);

        control->DisableColliders();
        // Being active follows the last enable or disable call, even for the case in which neither
        // input is allowed.
        EXPECT_FALSE(control->IsActive());
        EXPECT_FALSE(control->pointCollider->selectableCollider->IsEnabled());
        EXPECT_FALSE(control->hoverCollider->selectableCollider->IsEnabled());
        // Removes the control and runs a frame, so the next case does not share the world with it.
        world.Destroy(control->GetSceneObject());
        world.Step();
    }
}

TEST_F(UI3DSelectableTest, ColliderBecomesATriggerOnItsFirstFrame) {
    auto* control = Control<PlainSelectable>("Control", true, true);
    Engine::Collider* box = control->pointCollider->selectableCollider.Get();
    // Activation alone does not make the box a trigger; that happens during the first frame, so
    // code that runs earlier still sees a solid collider.
    EXPECT_FALSE(box->IsTrigger());
    world.Step();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_TRUE(control->hoverCollider->selectableCollider->IsTrigger());
    EXPECT_EQ(control->pointCollider->TargetSelectable(), control);
}

TEST_F(UI3DSelectableTest, ABuiltColliderChildIsATriggerBoxOnItsLayerLeadingToItsControl) {
    auto* control = Control<UI3DButton>("Target", true, true);
    SceneObject* o = world.CreateObject("Built");
    // Builds object, box and link in one call. Unlike the children made by the fixture, this box
    // is a trigger straight away, with no frame in between.
    UI3DSelectableCollider* collider = UI3DSelectableCollider::CreateChild(
        *o, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject, Engine::Vector3(0.3f, 0.15f, 0.02f), control);
    SceneObject* child = collider->GetSceneObject();
    EXPECT_EQ(child->Name(), UI3DSelectable::POINT_COLLIDER_NAME);
    EXPECT_EQ(child->Parent(), o);
    EXPECT_EQ(child->Layer(), Layers::UI3DPointableObject);
    EXPECT_EQ(collider->TargetSelectable(), control);
    // The field holds the general collider type, so the cast is what proves that a box was made.
    auto* box = dynamic_cast<Engine::BoxCollider*>(collider->selectableCollider.Get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    float width = 0.0f, height = 0.0f;
    collider->GetColliderDimensions(width, height);
    // Width and height are the box's x and y; the depth of 0.02 is not reported.
    EXPECT_FLOAT_EQ(width, 0.3f);
    EXPECT_FLOAT_EQ(height, 0.15f);
}

TEST_F(UI3DSelectableTest, AControlWithoutAColliderChildIsReportedAndStaysInert) {
    // The last two arguments keep the point collider and leave out the hover collider.
    auto* control = Control<PlainSelectable>("Broken", true, true, true, false);
    EXPECT_EQ(control->hoverCollider.Get(), nullptr);
    EXPECT_NE(control->pointCollider.Get(), nullptr);
    const auto errors = capture.Texts(Engine::LogSeverity::Error);
    // Exactly one error, naming the absent child; the point collider that was found causes none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("HoverCollider"), std::string::npos) << errors[0];

    // Both calls have to cope with the null hover collider.
    control->EnableColliders();
    control->DisableColliders();
    // Starts at -1 so that the zeros below must have been written by the call.
    float w = -1, h = -1;
    control->GetHoverColliderDimensions(w, h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
}

TEST_F(UI3DSelectableTest, ColliderDimensionsByShape) {
    SceneObject* o = world.CreateObject("Shapes");
    // The parent is doubled in size to tell local values from world values: the box must report
    // 0.5 and not 1.0.
    o->GetTransform().SetLocalScale({2, 2, 2});
    auto* collider = o->AddComponent<UI3DSelectableCollider>();

    auto* sphere = world.CreateObject("Sphere", o)->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(0.25f);
    auto* box = world.CreateObject("Box", o)->AddComponent<Engine::BoxCollider>();
    box->SetSize({0.5f, 0.75f, 3.0f});
    auto* capsule = world.CreateObject("Capsule", o)->AddComponent<Engine::CapsuleCollider>();
    // Taken from the capsule itself, so the expected size follows its default shape and the scale
    // of its parent.
    const Engine::Vector3 capsuleSize = capsule->GetBounds().Size();

    struct Case {
        const char* name;
        Engine::Collider* shape;
        float width, height;
    };
    const Case cases[] = {
        {"sphere: its radius both ways", sphere, 0.25f, 0.25f},
        {"box: local size, not scaled", box, 0.5f, 0.75f},
        {"other: world bounds", capsule, capsuleSize.x, capsuleSize.y},
    };
    for (const Case& c : cases) {
        // One component is pointed at each shape in turn, as the result depends on the collider's
        // type alone.
        collider->selectableCollider = c.shape;
        float w = 0, h = 0;
        collider->GetColliderDimensions(w, h);
        EXPECT_FLOAT_EQ(w, c.width) << c.name;
        EXPECT_FLOAT_EQ(h, c.height) << c.name;
    }
}

// --- navigation -------------------------------------------------------------------------

TEST_F(UI3DSelectableTest, MoveSelectsOnlyTheExplicitNeighbour) {
    SceneObject* left = world.CreateObject("Left");
    SceneObject* right = world.CreateObject("Right");
    SceneObject* down = world.CreateObject("Down");
    // No neighbour is set for up, so that direction has to leave the selection on the button, just
    // as no direction does.
    auto* button = Control<UI3DButton>("Button", true, true, true, true, [&](SceneObject*, UI3DButton* b) {
        b->navigateLeftObject = left;
        b->navigateRightObject = right;
        b->navigateDownObject = down;
    });
    struct Case {
        MoveDirection direction;
        SceneObject* expected;
    };
    const Case cases[] = {{MoveDirection::Left, left},
                          {MoveDirection::Right, right},
                          {MoveDirection::Down, down},
                          {MoveDirection::Up, button->GetSceneObject()},
                          {MoveDirection::None, button->GetSceneObject()}};
    for (const Case& c : cases) {
        // Selects the button again before each case, because the previous move may have passed the
        // selection on.
        eventSystem->SetSelectedGameObject(button->GetSceneObject());
        Engine::UI::AxisEventData data(eventSystem);
        data.moveDir = c.direction;
        button->OnMove(data);
        EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), c.expected) << static_cast<int>(c.direction);
    }
}

// --- button -----------------------------------------------------------------------------

TEST_F(UI3DSelectableTest, ButtonPrefersTheAnimatorTriggerAndResetsTheOppositeOne) {
    Engine::Animator* animator = nullptr;
    auto* button = Control<UI3DButton>("Button", true, true, true, true, [&](SceneObject* o, UI3DButton*) {
        animator = o->AddComponent<Engine::Animator>(ButtonController());
    });
    // The test never assigns the animator, so the button must have found it on its own object.
    ASSERT_EQ(button->animator.Get(), animator);
    EXPECT_EQ(button->HASH_PARAM_ON_SUBMIT_TRIGGER, Engine::Animator::StringToHash("OnSubmitTrigger"));

    Engine::UI::BaseEventData data(eventSystem);
    // Deselecting first leaves a trigger pending, which the following select has to clear before
    // it sets its own. The second deselect checks the same in the other direction.
    button->OnDeselect(data);
    EXPECT_TRUE(animator->IsTriggerSet("OnDeselectTrigger"));
    button->OnSelect(data);
    EXPECT_FALSE(animator->IsTriggerSet("OnDeselectTrigger")) << "a pending deselect must not fire after the select";
    EXPECT_TRUE(animator->IsTriggerSet("OnSelectTrigger"));
    button->OnDeselect(data);
    EXPECT_FALSE(animator->IsTriggerSet("OnSelectTrigger"));

    MotionControllerPointerEventData pointer(eventSystem);
    button->OnPointerDown(pointer);
    EXPECT_TRUE(animator->IsTriggerSet("OnPointerDownTrigger"));
    button->OnPointerUp(pointer);
    EXPECT_TRUE(animator->IsTriggerSet("OnPointerUpTrigger"));

    // A hash of 0 names no trigger, so the call reports false.
    EXPECT_FALSE(button->SetAnimatorTrigger(0));
    EXPECT_FALSE(button->PlayUITweener("OnSelect", {})) << "no tweener container";
}

TEST_F(UI3DSelectableTest, ButtonWithoutAnimatorPlaysTheTweenerOfTheEventsName) {
    FloatTweener* selectTween = nullptr;
    FloatTweener* submitTween = nullptr;
    auto* button = Control<UI3DButton>("Button", true, true, true, true, [&](SceneObject* o, UI3DButton* b) {
        auto* container = o->AddComponent<UITweenerContainer>();
        selectTween = Tween(o, "SelectTween", 0.5f);
        submitTween = Tween(o, "SubmitTween", 0.5f);
        // The key is the plain event name, without the "Trigger" ending that the animator uses.
        container->tweeners.push_back({"OnSelect", selectTween});
        container->tweeners.push_back({"OnSubmit", submitTween});
        // The container is assigned by hand here, before the button is activated.
        b->tweener = container;
    });
    Engine::UI::BaseEventData data(eventSystem);
    button->OnSelect(data);
    EXPECT_TRUE(selectTween->IsPlaying());
    EXPECT_FALSE(submitTween->IsPlaying());
    world.RunSeconds(1.0f);
    button->OnSubmit(data);
    EXPECT_TRUE(submitTween->IsPlaying());
    // No "OnDeselect" entry: nothing plays and nothing is logged.
    EXPECT_FALSE(button->PlayUIAnimation(button->HASH_PARAM_ON_DESELECT_TRIGGER, "OnDeselect", {}));
    EXPECT_TRUE(capture.Texts(Engine::LogSeverity::Error).empty());
}

TEST_F(UI3DSelectableTest, SubmitRunsTheClickBeforeTheSoundAndAlwaysPlaysIt) {
    std::vector<std::string> order;
    auto* button = Control<UI3DButton>("Button", true, true, true, true, [&](SceneObject* o, UI3DButton*) { AddSounds(o); });
    // Found by the button during activation; the later sound checks depend on it.
    ASSERT_NE(button->soundEventContainer.Get(), nullptr);
    button->OnClick.AddListener([&] {
        // Notes how many sounds had been posted when the click ran. Zero proves that the listener
        // came before the submit sound.
        order.push_back("click, sounds so far: " + std::to_string(Posts().size()));
    });

    // Input is held back on purpose: the submit must still run the click and post its sound,
    // whereas the select sound stays silent in this state.
    manager->SetNoninteractable();
    ASSERT_FALSE(manager->Interactable());
    Engine::UI::BaseEventData data(eventSystem);
    button->OnSubmit(data);
    EXPECT_EQ(order, std::vector<std::string>{"click, sounds so far: 0"});
    EXPECT_EQ(Posts(), std::vector<std::string>{"PLAY_SUBMIT"});
}

TEST_F(UI3DSelectableTest, SelectSoundIsSilentWhileTheUIManagerHoldsInputBack) {
    auto* button = Control<UI3DButton>("Button", true, true, true, true, [&](SceneObject* o, UI3DButton*) { AddSounds(o); });
    Engine::UI::BaseEventData data(eventSystem);

    manager->SetNoninteractable();
    button->OnSelect(data);
    EXPECT_TRUE(Posts().empty());

    manager->SetInteractable();
    ASSERT_TRUE(manager->Interactable());
    button->OnSelect(data);
    // Exactly one entry, so the first select was dropped and not merely postponed until the
    // manager became interactable.
    EXPECT_EQ(Posts(), std::vector<std::string>{"PLAY_SELECT"});

    // A missing event name is skipped without an error.
    button->PlaySE("NoSuchEvent");
    EXPECT_TRUE(capture.Texts(Engine::LogSeverity::Error).empty());
}

/// Records vibration requests instead of reaching a device.
struct RecordingButton : UI3DButton {
    int vibrations = 0;
    std::vector<std::pair<float, float>> requests;
    // Does not call the base method, so nothing reaches a controller; the requests are kept in the
    // order they came.
    void VibrateController(MotionController&, float secs, float intensity) override {
        ++vibrations;
        requests.emplace_back(secs, intensity);
    }
};

TEST_F(UI3DSelectableTest, NavigationAndManagerSelectionsNeverVibrate) {
    auto* button = Control<RecordingButton>("Button", true, true, true, true, [](SceneObject*, RecordingButton* b) {
        b->vibrateOnSelect = true;
        b->vibrateOnSubmit = true;
    });
    Engine::UI::BaseEventData plain(eventSystem);
    // A pointer event whose controller was never set, as opposed to the plain event, which has no
    // such field.
    MotionControllerPointerEventData withoutController(eventSystem);
    // The cast is needed because every element of a braced list in a range loop must have the same
    // type.
    for (Engine::UI::BaseEventData* data : {&plain, static_cast<Engine::UI::BaseEventData*>(&withoutController)}) {
        button->OnSelect(*data);
        button->OnSubmit(*data);
    }
    // Both vibration flags are on, so the zero can only be due to the events lacking a controller.
    EXPECT_EQ(button->vibrations, 0);
}

/// A controller without a device; only its identity matters here.
struct IdleController : MotionController {
    bool IsControllerReady() override { return false; }
    void UpdateInput() override {}
};

TEST_F(UI3DSelectableTest, TheActingControllerVibratesOnSelectAndSubmitWhenSet) {
    auto* controller = world.CreateObject("RightController")->AddComponent<IdleController>();
    MotionControllerPointerEventData data(eventSystem);
    data.controller = controller;
    // The pairs are seconds and intensity, select first: with both flags on, 0.1 at 1000 is
    // followed by 0.25 at 1100.
    struct Case {
        bool onSelect, onSubmit;
        std::vector<std::pair<float, float>> expected;
    };
    const Case cases[] = {
        {true, true, {{0.1f, 1000.0f}, {0.25f, 1100.0f}}},
        {false, true, {{0.25f, 1100.0f}}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new button, so its list of requests starts empty.
        auto* button = Control<RecordingButton>("Button", true, true, true, true, [&](SceneObject*, RecordingButton* b) {
            b->vibrateOnSelect = c.onSelect;
            b->vibrateOnSubmit = c.onSubmit;
        });
        button->OnSelect(data);
        button->OnSubmit(data);
        EXPECT_EQ(button->requests, c.expected) << c.onSelect << " " << c.onSubmit;
    }
}

} // namespace
