/*
 * Checks how button states and laser hits become selection, submit and move events. The fixtures
 * own a world with one interactable group and write the binding states by hand; a frame then lets
 * the module turn them into events, which recording controls append to a shared log. The first
 * fixture calls the module directly and has no controllers, which suits gamepad and hybrid
 * navigation. The second adds a rig with two controllers and steps the whole world, so that
 * pointing, dragging and two-handed presses run through the event system. A test has to set the
 * input mode and the states before the frame that should see them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/interaction/ControllerRigSupport.h"
#include "tests/framework/interaction/ui/UIGroupTestSupport.h"
#include "framework/core/Layers.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"
#include "framework/interaction/ui/UICanvasButton.h"
#include "framework/interaction/ui/UICanvasPhysicalRaycaster.h"
#include "framework/interaction/ui/UICanvasSlider.h"
#include "framework/interaction/ui/UICanvasToggle.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "framework/interaction/ui/VRInputModule.h"
#include "platform/engine/Console.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"

using namespace ZUNT::VR;
using Engine::SceneObject;
using ButtonState = UIMotionControllerButtonState::State;

namespace {

// Each row sets a state, feeds one frame of button edges and names the next state. A button
// already down on arrival leads to Hovering, not Pressed, and its release keeps Hovering, so a
// click begun elsewhere does not count here. A press directly after Released gives None, and
// leaving the control gives None whatever the button does.
TEST(UIMotionControllerButtonStateTest, StepsFromTheStateAndTheButtonEdges) {
    struct Case {
        ButtonState from;
        bool isOver, pressed, holding, released;
        ButtonState to;
    };
    const Case cases[] = {
        {ButtonState::None, true, true, false, false, ButtonState::Pressed},
        {ButtonState::None, true, false, true, false, ButtonState::Hovering}, // already down when selected
        {ButtonState::None, true, false, false, false, ButtonState::None},
        {ButtonState::Hovering, true, false, true, false, ButtonState::Hovering},
        {ButtonState::Hovering, true, false, false, true, ButtonState::Hovering}, // its release submits nothing
        {ButtonState::Hovering, true, true, false, false, ButtonState::Pressed},
        {ButtonState::Pressed, true, false, true, false, ButtonState::Holding},
        {ButtonState::Pressed, true, false, false, true, ButtonState::Released},
        {ButtonState::Holding, true, false, true, false, ButtonState::Holding},
        {ButtonState::Holding, true, false, false, true, ButtonState::Released},
        {ButtonState::Released, true, true, false, false, ButtonState::None},
        {ButtonState::Holding, false, false, true, false, ButtonState::None},
        {ButtonState::Pressed, true, false, false, false, ButtonState::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " over " << c.isOver << " p"
                                        << c.pressed << " h" << c.holding << " r" << c.released);
        UIMotionControllerButtonState state;
        state.state = c.from;
        state.UpdateMotionControllerState(c.isOver, c.pressed, c.holding, c.released);
        EXPECT_EQ(state.ButtonState(), c.to);
    }
}

/// A control that records the events it gets; its move handler selects its
/// neighbour through the event record, as the canvas and 3D controls do.
class RecordingControl : public Engine::Component,
                         public Engine::UI::ISubmitHandler,
                         public Engine::UI::IMoveHandler,
                         public Engine::UI::ISelectHandler,
                         public Engine::UI::IDeselectHandler {
public:
    std::vector<std::string>* log = nullptr;
    // Left null, the move is still logged but the selection stays where it is, which the repeat
    // tests use to keep all moves on one control.
    Engine::Ref<SceneObject> neighbour;
    bool submitCarriedPointerRecord = false;

    void OnSubmit(Engine::UI::BaseEventData& data) override {
        // The cast gives null for a plain event record, so the flag tells a gamepad submit from
        // one made in motion controller mode.
        submitCarriedPointerRecord = dynamic_cast<MotionControllerPointerEventData*>(&data) != nullptr;
        Write("submit");
    }
    void OnMove(Engine::UI::AxisEventData& data) override {
        // Logged before the neighbour is selected, because that selection sends deselect and
        // select events of its own, which belong after the move in the log.
        Write("move " + std::to_string(static_cast<int>(data.moveDir)));
        if (SceneObject* n = neighbour.Get()) data.SetSelectedObject(n);
    }
    void OnSelect(Engine::UI::BaseEventData&) override { Write("select"); }
    void OnDeselect(Engine::UI::BaseEventData&) override { Write("deselect"); }

private:
    void Write(const std::string& what) {
        // Entries read "First submit" or "First move 3". Moves() searches for " move " with both
        // spaces, so the format here and the search there must change together.
        if (log) log->push_back(GetSceneObject()->Name() + " " + what);
    }
};

class NoRepeatGroup : public UITestSupport::TestGroup {
public:
    bool AllowNavigationRepeat() const override { return false; }
};

/// A scene with the UI manager showing one interactable group, an event
/// system carrying the module, two controls and the input hub's bindings set
/// by hand each frame (the hub is not initialized, so nothing else steps them).
class VRInputModuleTest : public ::testing::Test, public UITestSupport::UIFixture {
protected:
    Engine::ConsoleCapture console{world.console};
    InputManager* hub = nullptr;
    // A plain pointer into the object that hub->inputBindings owns. Replacing the hub's bindings
    // after SetUp would leave it dangling.
    InputBindings* bindings = nullptr;
    Engine::UI::EventSystem* eventSystem = nullptr;
    VRInputModule* module = nullptr;
    UITestSupport::TestGroup* group = nullptr;
    std::vector<std::string> log;
    RecordingControl* first = nullptr;
    RecordingControl* second = nullptr;

    void SetUp() override {
        hub = InputManager::Instance();
        hub->inputBindings = std::make_shared<InputBindings>(InputBindings::StandardInputs{});
        bindings = hub->inputBindings.get();
        AxisBinding& axis = bindings->directionalAxis;
        // The four direction buttons are shared pointers and get their objects here; SetDirection
        // dereferences the right one without a check.
        axis.left = std::make_shared<ButtonBinding>();
        axis.right = std::make_shared<ButtonBinding>();
        axis.up = std::make_shared<ButtonBinding>();
        axis.down = std::make_shared<ButtonBinding>();

        SceneObject* es = world.CreateObject("EventSystem");
        eventSystem = es->AddComponent<Engine::UI::EventSystem>();
        module = es->AddComponent<VRInputModule>();

        first = Control("First");
        second = Control("Second");
        // Each control is the other's neighbour, so one move goes from First to Second and the
        // next one comes back.
        first->neighbour = second->GetSceneObject();
        second->neighbour = first->GetSceneObject();
    }

    RecordingControl* Control(const char* name) {
        auto* control = world.CreateObject(name)->AddComponent<RecordingControl>();
        control->log = &log;
        return control;
    }

    // The type parameter lets a test show a group with other rules, kept through the TestGroup
    // base pointer. ASSERT macros need a void function and leave only this helper when they fail,
    // not the test that called it.
    template <class Group = UITestSupport::TestGroup>
    void ShowGroup() {
        SceneObject* o = world.CreateObject("Group");
        o->SetActive(false);
        group = o->AddComponent<Group>();
        o->SetActive(true);
        group->defaultSelected = first->GetSceneObject();
        manager->ShowGroup(group);
        // Waits for the end of the show, at most five frames, so a show that does not finish fails
        // the assertion below instead of looping forever.
        for (int i = 0; i < 5 && !manager->Interactable(); ++i) world.Step();
        ASSERT_TRUE(manager->Interactable());
        ASSERT_TRUE(group->Interactable());
    }

    void SetDirection(ButtonBinding::State right) {
        // The state stays until it is set again, so one call is enough to hold the direction
        // through the loops of 100 or 200 frames below.
        bindings->directionalAxis.right->state = right;
    }

    /// One frame of the module with the given states; the bindings fall back to None afterwards.
    void Frame() { module->Process(); }

    int Moves() const {
        int n = 0;
        for (const auto& l : log)
            if (l.find(" move ") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(VRInputModuleTest, NothingHappensWhileTheUIIsNotInteractable) {
    ShowGroup();
    hub->inputMode = InputMode::Gamepad;
    module->SetSelectedSceneObject(first->GetSceneObject());
    log.clear();
    manager->SetNoninteractable();
    // The manager's own deselect goes through its input seam, not the module: the selection stays.
    ASSERT_EQ(eventSystem->CurrentSelectedGameObject(), first->GetSceneObject());
    // Confirm and direction are both down, so an empty log shows that neither a submit nor a move
    // gets through while the manager is not interactable.
    bindings->confirmButton.state = ButtonBinding::State::Pressed;
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), first->GetSceneObject());
}

TEST_F(VRInputModuleTest, GamepadSubmitGoesToTheSelectionWithABaseRecord) {
    ShowGroup();
    hub->inputMode = InputMode::Gamepad;
    bindings->confirmButton.state = ButtonBinding::State::Pressed;
    Frame(); // nothing selected: no submit
    EXPECT_TRUE(log.empty());

    module->SetSelectedSceneObject(first->GetSceneObject());
    EXPECT_EQ(group->lastSelected.Get(), first->GetSceneObject()) << "the group remembers the selection";
    // Selecting the control has logged its select event; clearing the log leaves the submit as the
    // one entry to compare. The confirm state is still Pressed from above.
    log.clear();
    Frame();
    ASSERT_EQ(log, std::vector<std::string>{"First submit"});
    EXPECT_FALSE(first->submitCarriedPointerRecord);
}

TEST_F(VRInputModuleTest, HeldDirectionMovesAtOnceThenAfterTheHoldThenAtTheInterval) {
    ShowGroup();
    hub->inputMode = InputMode::Gamepad;
    first->neighbour = nullptr; // keep the selection on one control
    module->SetSelectedSceneObject(first->GetSceneObject());
    log.clear();

    // The simulated clock steps 1/64 s, so the hold and interval land on exact frames.
    const float dt = world.time.unscaledDeltaTime;
    ASSERT_FLOAT_EQ(dt, UIFixture::STEP);
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    EXPECT_EQ(Moves(), 1);
    EXPECT_EQ(log.back(), "First move " + std::to_string(static_cast<int>(Engine::UI::MoveDirection::Right)));

    SetDirection(ButtonBinding::State::Holding);
    std::vector<int> moveFrames;
    // The press has already moved once. At 1/64 s a frame, 1.25 s of holding is 80 frames and 0.25
    // s is 16 more, so repeats fall on frames 80, 96 and 112, where the loop ends.
    for (int frame = 1; frame <= 112; ++frame) {
        const int before = Moves();
        Frame();
        if (Moves() > before) moveFrames.push_back(frame);
    }
    // 1.25 s, then every 0.25 s.
    EXPECT_EQ(moveFrames, (std::vector<int>{80, 96, 112}));

    SetDirection(ButtonBinding::State::None); // released: the repeat ends
    Frame();
    EXPECT_FALSE(module->hasNavigationRepeatInput);
    // Holding without a fresh Pressed must not start a new repeat. 100 frames are about 1.56 s,
    // longer than the 1.25 s hold, so a repeat would have shown; the total stays at 4, the first
    // move plus three repeats.
    SetDirection(ButtonBinding::State::Holding);
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(Moves(), 4);
}

TEST_F(VRInputModuleTest, GroupWithoutRepeatMovesOncePerClick) {
    ShowGroup<NoRepeatGroup>();
    hub->inputMode = InputMode::Gamepad;
    module->SetSelectedSceneObject(first->GetSceneObject());
    log.clear();
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    SetDirection(ButtonBinding::State::Holding);
    // 200 frames are 3.125 s. With the timing of the test above a repeating group would move eight
    // more times, on frames 80 to 192, so a count of one shows that the group's refusal is
    // respected.
    for (int frame = 0; frame < 200; ++frame) Frame();
    EXPECT_EQ(Moves(), 1);
    // The move handler selected the neighbour, and the group remembers it.
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), second->GetSceneObject());
    EXPECT_EQ(group->lastSelected.Get(), second->GetSceneObject());
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    EXPECT_EQ(Moves(), 2);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), first->GetSceneObject());
}

TEST_F(VRInputModuleTest, SubmitClearsTheNavigationRepeat) {
    ShowGroup();
    hub->inputMode = InputMode::Gamepad;
    first->neighbour = nullptr;
    module->SetSelectedSceneObject(first->GetSceneObject());
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    ASSERT_TRUE(module->hasNavigationRepeatInput);
    SetDirection(ButtonBinding::State::Holding);
    // The direction is still held in the frame of the submit, so it is the submit and not a
    // release that ends the repeat. Otherwise the held direction could go on moving in whatever
    // the submit opens.
    bindings->confirmButton.state = ButtonBinding::State::Pressed;
    Frame();
    EXPECT_FALSE(module->hasNavigationRepeatInput);
    EXPECT_EQ(module->navigationRepeatDirection, Engine::UI::MoveDirection::None);
}

TEST_F(VRInputModuleTest, HybridClickOnNothingSelectsTheDefaultThenConfirmSubmitsIt) {
    ShowGroup();
    hub->inputMode = InputMode::MotionController;
    module->allowMotionControllerHybridInput = true;
    input->calls.clear();

    // No controller points at anything: a directional click picks the group's default.
    SetDirection(ButtonBinding::State::Pressed);
    Frame();
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), first->GetSceneObject());
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(module->MotionControllerHybridMode(), VRInputModule::MotionControllerHybrid::Navigation);
    EXPECT_EQ(input->Of("reset").size(), 1u) << "the switch is reported to the manager";
    EXPECT_FALSE(module->RaycastHitAnything());

    SetDirection(ButtonBinding::State::None);
    bindings->confirmButton.state = ButtonBinding::State::Pressed;
    log.clear();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"First submit"});
    EXPECT_TRUE(first->submitCarriedPointerRecord);
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), first->GetSceneObject()) << "navigation keeps the selection";
}

TEST_F(VRInputModuleTest, WithoutHybridInputPointingAtNothingDropsTheSelection) {
    ShowGroup();
    hub->inputMode = InputMode::MotionController;
    module->SetSelectedSceneObject(first->GetSceneObject());
    log.clear();
    // Both inputs are pressed, yet the log holds a single deselect: without hybrid input the
    // selection follows what is pointed at, and once it is dropped neither the confirm nor the
    // direction has a target.
    SetDirection(ButtonBinding::State::Pressed);
    bindings->confirmButton.state = ButtonBinding::State::Pressed;
    Frame();
    EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"First deselect"});
}

// --- the controllers --------------------------------------------------------------------

/// A 3D control that writes which controller submitted it.
class Recording3DControl : public UI3DSelectable {
public:
    std::vector<std::string>* log = nullptr;
    void OnSubmit(Engine::UI::BaseEventData& data) override {
        auto* pointer = dynamic_cast<MotionControllerPointerEventData*>(&data);
        // A plain event record, or a pointer record without a controller, is written as "none".
        // Otherwise the name of the controller's object tells the two hands apart in the log.
        MotionController* by = pointer ? pointer->Controller() : nullptr;
        if (log) log->push_back("submit by " + (by ? by->GetSceneObject()->Name() : std::string("none")));
    }
};

/// The module with the test rig's two controllers (wearing hands, at the origin, facing +z).
class VRInputModuleControllerTest : public VRInputModuleTest {
protected:
    void SetUp() override {
        // The base has to run first, since the rig and the group join the world it has filled. The
        // mode is set after ShowGroup, which steps the world itself.
        VRInputModuleTest::SetUp();
        rig = std::make_unique<ControllerTesting::ControllerRig>(world);
        ShowGroup();
        hub->inputMode = InputMode::MotionController;
    }

    /// One world frame: the controllers step and draw, and the event system runs the module.
    void Frame() { world.Step(); }

    /// A 3D control at `position` with its point and hover boxes, taking input.
    Recording3DControl* Control3D(const Engine::Vector3& position) {
        SceneObject* o = world.CreateObject("Control3D");
        // Kept inactive until the flags, the log and both boxes are in place, so the control does
        // not come alive half built.
        o->SetActive(false);
        o->GetTransform().SetPosition(position);
        auto* control = o->AddComponent<Recording3DControl>();
        control->allowPointing = control->allowHovering = true;
        control->log = &log;
        UI3DSelectableCollider::CreateChild(*o, UI3DSelectable::POINT_COLLIDER_NAME, Layers::UI3DPointableObject,
                                            Engine::Vector3(0.2f), control);
        UI3DSelectableCollider::CreateChild(*o, UI3DSelectable::HOVER_COLLIDER_NAME, Layers::UI3DHoverableObject,
                                            Engine::Vector3(0.2f), control);
        o->SetActive(true);
        control->EnableColliders();  // as its group would while interactable
        return control;
    }

    /// A world-space canvas 2 m ahead of the controllers, 800 x 600 units at 1/1000 scale.
    SceneObject* WorldCanvas() {
        SceneObject* canvasObject = world.CreateObject("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<Engine::UI::Canvas>()->GetRectTransform().SetSizeDelta({800.0f, 600.0f});
        canvasObject->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        // The scale makes 1000 canvas units one metre, so the canvas measures 0.8 m by 0.6 m and a
        // 300 x 150 control 0.3 m by 0.15 m, centred where a controller at the origin points.
        canvasObject->GetTransform().SetLocalScale(Engine::Vector3(0.001f));
        canvasObject->AddComponent<UICanvasPhysicalRaycaster>();
        canvasObject->SetActive(true);
        return canvasObject;
    }

    std::unique_ptr<ControllerTesting::ControllerRig> rig;
};

TEST_F(VRInputModuleControllerTest, TheLaserSelectsEveryCanvasSelectableTheSliderToo) {
    SceneObject* canvasObject = WorldCanvas();

    struct Case {
        const char* kind;
        std::function<Engine::UI::Selectable*(SceneObject&)> add;
    };
    const Case cases[] = {
        {"button", [](SceneObject& o) { return o.AddComponent<UICanvasButton>(); }},
        {"toggle", [](SceneObject& o) { return o.AddComponent<UICanvasToggle>(); }},
        {"slider", [](SceneObject& o) { return o.AddComponent<UICanvasSlider>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SceneObject* o = world.CreateObject(c.kind, canvasObject);
        o->SetActive(false);
        o->AddComponent<Engine::UI::Image>()->GetRectTransform().SetSizeDelta({300.0f, 150.0f});
        c.add(*o);
        o->SetActive(true);
        // Both controllers face the control, but just one may act as the pointer: the event record
        // names the right one, and the left one's pointer must stay inactive.
        Frame();
        EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), o);
        EXPECT_EQ(module->pointerEventData->Controller(), rig->right);
        EXPECT_TRUE(rig->right->Pointer()->IsActivePointer());
        EXPECT_FALSE(rig->left->Pointer()->IsActivePointer());
        // The laser's hit point on the canvas, where a slider places its handle from.
        EXPECT_NEAR(module->pointerEventData->pointerCurrentRaycast.worldPosition.z, 2.0f, 1e-4f);
        EXPECT_TRUE(module->RaycastHitAnything());
        // Also clears the canvas for the next kind. A selection that outlived its object would
        // fail here.
        world.Destroy(o);
        Frame();
        EXPECT_EQ(eventSystem->CurrentSelectedGameObject(), nullptr);
    }
}

TEST_F(VRInputModuleControllerTest, APressOnASliderGrabsItAndMovingTheLaserDragsTheValue) {
    // A 100-unit slider on a world-space canvas 2 m ahead, 1/1000 scale: 1 cm of laser is 10 units.
    SceneObject* canvasObject = WorldCanvas();
    SceneObject* o = world.CreateObject("Slider", canvasObject);
    o->SetActive(false);
    o->AddComponent<Engine::UI::Image>()->GetRectTransform().SetSizeDelta({100.0f, 50.0f});
    auto* slider = o->AddComponent<UICanvasSlider>();
    SceneObject* handleArea = world.CreateObject("HandleArea", o);
    Engine::UI::RectTransform::Require(*handleArea);
    auto& handle = Engine::UI::RectTransform::Require(*world.CreateObject("Handle", handleArea));
    handle.SetSizeDelta({10.0f, 10.0f});
    o->SetActive(true);
    slider->handleRect(&handle);
    std::vector<float> told;
    slider->onValueChanged().AddListener([&](float v) { told.push_back(v); });

    using S = ButtonBinding::State;
    auto frame = [&](float laserX, S confirm) {
        ControllerTesting::ControllerRig::Place(rig->right, {laserX, 0.0f, 0.0f});
        bindings->rightConfirmButton.state = confirm;
        Frame();
    };
    frame(0.0f, S::None);
    ASSERT_EQ(eventSystem->CurrentSelectedGameObject(), o);
    frame(0.0f, S::Pressed);  // grabbing at the middle of the track keeps the value
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The drag is measured from the point of the grab, not from the start of the track: 0.02 m at
    // 1/1000 scale is 20 units, and 20 of 100 units is 0.2. That is also why the press in the
    // middle left the value at 0.
    frame(0.02f, S::Holding);  // 20 units to the right of the grab point
    EXPECT_NEAR(slider->value(), 0.2f, 1e-3f);
    frame(0.03f, S::Holding);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-3f);
    frame(0.03f, S::Released);
    // Were the slider still grabbed, 0.045 m would give 0.45. The two values told are the two
    // drags; neither the press nor the release reports one.
    frame(0.045f, S::None);  // once let go, moving the laser leaves the value where it was
    EXPECT_NEAR(slider->value(), 0.3f, 1e-3f);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NEAR(told.back(), 0.3f, 1e-3f);
}

TEST_F(VRInputModuleControllerTest, BothHandsOnOneControlTheFirstToPressActsUntilItLetsGo) {
    // Both hands touch the control: the two candidates are the same object.
    Recording3DControl* control = Control3D({0.0f, 0.0f, 0.05f});
    ButtonBinding& left = bindings->leftConfirmButton;
    ButtonBinding& right = bindings->rightConfirmButton;
    using S = ButtonBinding::State;
    // Sets both hands' buttons for the same frame, so that a row of calls reads as a timeline with
    // the left hand first and the right hand second.
    auto frame = [&](S l, S r) {
        left.state = l;
        right.state = r;
        Frame();
    };
    frame(S::None, S::None);
    ASSERT_EQ(eventSystem->CurrentSelectedGameObject(), control->GetSceneObject());
    EXPECT_EQ(module->SelectedObject(HandType::Left), control->GetSceneObject());
    EXPECT_EQ(module->SelectedObject(HandType::Right), control->GetSceneObject());

    frame(S::Pressed, S::None);  // the left hand acts first
    EXPECT_EQ(log, std::vector<std::string>{"submit by Left"});
    frame(S::Holding, S::Pressed);  // the right press while the left holds goes nowhere
    // The left hand keeps its turn through the frame of its release; it ends one frame later, when
    // its button is back at None.
    frame(S::Released, S::Holding);
    EXPECT_EQ(module->simultaneousActiveButtonHand, HandType::Left);
    // The right button is still down when the turn ends, but a press made during the other hand's
    // turn is not made up for later. The right hand must let go and press again before it can
    // submit.
    frame(S::None, S::Holding);  // the left hand let go: its turn ends
    EXPECT_FALSE(module->hasSimultaneousActiveButtonHand);
    EXPECT_EQ(log.size(), 1u);
    frame(S::None, S::Released);
    frame(S::None, S::None);
    frame(S::None, S::Pressed);  // a fresh press of the right hand acts
    EXPECT_EQ(log, (std::vector<std::string>{"submit by Left", "submit by Right"}));
    EXPECT_EQ(module->simultaneousActiveButtonHand, HandType::Right);
    EXPECT_EQ(module->ButtonStateOf(HandType::Right).ButtonState(), ButtonState::Pressed);
}

} // namespace
