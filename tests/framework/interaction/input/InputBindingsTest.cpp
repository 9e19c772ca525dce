/*
 * Checks how bindings turn device buttons, axes and touchpads into per-frame game input, using
 * fakes whose state the test writes directly. A typical test adds fakes to a binding, sets their
 * state, calls Tick and compares the binding's own state. The input hub is shared state: its
 * current mode decides which device buttons and touchpads count. Later tests go through the
 * InputBindings set, its named custom bindings and the component that registers those once the hub
 * is initialised. Captured console lines show which bad inputs are reported and which are dropped
 * silently.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/interaction/input/AxisBinding.h"
#include "framework/interaction/input/ButtonBinding.h"
#include "framework/interaction/input/CustomInputBindings.h"
#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/TouchpadBinding.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Vector2;
using Engine::World;

namespace {

constexpr const char* NULL_BUTTON_ERROR = "[ButtonBinding] Null button was added to ButtonBinding; ignoring!";

/// A device button whose per-frame state the test sets directly.
class FakeButton : public IControllerButton {
public:
    enum class S { None, Pressed, Holding, Released };
    explicit FakeButton(InputMode mode = InputMode::MotionController) : mode(mode) {}
    InputMode GetInputMode() const override { return mode; }
    bool Pressed() const override { return s == S::Pressed; }
    bool Holding() const override { return s == S::Holding; }
    bool Released() const override { return s == S::Released; }
    // Answers only while Holding, from a time the test sets by hand; nothing here adds up frame
    // time.
    bool HeldFor(float secs) const override { return s == S::Holding && secs <= heldSecs; }

    InputMode mode;
    S s = S::None;
    float heldSecs = 0.0f;
};

// Its directions are real fake buttons, so a test presses one through the axis and watches the
// matching direction of the binding. A direction can be set to null to imitate a device that lacks
// it.
class FakeAxis : public IControllerAxis {
public:
    Vector2 Axis() const override { return value; }
    std::shared_ptr<IControllerButton> Left() const override { return left; }
    std::shared_ptr<IControllerButton> Right() const override { return right; }
    std::shared_ptr<IControllerButton> Up() const override { return up; }
    std::shared_ptr<IControllerButton> Down() const override { return down; }

    Vector2 value{0.0f};
    std::shared_ptr<FakeButton> left = std::make_shared<FakeButton>(), right = std::make_shared<FakeButton>(),
                                up = std::make_shared<FakeButton>(), down = std::make_shared<FakeButton>();
};

// The flags are independent and nothing steps them, so a test can set any combination, such as a
// swipe direction without a swipe.
class FakeTouchpad : public IControllerTouchpad {
public:
    explicit FakeTouchpad(InputMode mode = InputMode::MotionController) : mode(mode) {}
    InputMode GetInputMode() const override { return mode; }
    bool Pressed() const override { return pressed; }
    bool Holding() const override { return holding; }
    bool Released() const override { return released; }
    bool Swiped() const override { return swiped; }
    bool SwipeLimbo() const override { return limbo; }
    bool AnyInput() const override { return pressed || holding || released || swiped || limbo; }
    Vector2 TouchPosition() const override { return position; }
    Vector2 TouchDeltaPosition() const override { return delta; }
    Vector2 TouchTotalDeltaPosition() const override { return total; }
    Vector2 SwipeDirection() const override { return direction; }

    InputMode mode;
    bool pressed = false, holding = false, released = false, swiped = false, limbo = false;
    Vector2 position{0.0f}, delta{0.0f}, total{0.0f}, direction{0.0f};
};

/// A fresh world whose input hub exists (not initialised) so the bindings can read its mode.
class BindingsTest : public ::testing::Test {
protected:
    // Runs after world has been built, so the hub is asked for while this test's world exists. The
    // body then replaces the null that the member initialiser gave hub.
    BindingsTest() { hub = InputManager::Instance(); }
    // Writes the hub's field directly. A button binding shows the change at its next Tick, a
    // touchpad binding at its next query.
    void SetMode(InputMode mode) { hub->inputMode = mode; }

    World world;
    // Must stay declared after world, because it is built from world's console and has to be
    // destroyed before it.
    ConsoleCapture capture{world.console};
    InputManager* hub = nullptr;
};

using S = FakeButton::S;
using B = ButtonBinding::State;

struct ButtonCase {
    const char* name;
    std::vector<S> device;   // the device button's state, frame by frame
    std::vector<B> binding;  // the binding's state after that frame's Tick
};

class ButtonBindingSequence : public BindingsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonBindingSequence, FollowsTheDeviceButton) {
    const ButtonCase& c = GetParam();
    auto button = std::make_shared<FakeButton>();
    ButtonBinding binding;
    binding.Add(button);
    // Both lists are indexed with the same i below, so a row with unequal lengths must stop here.
    ASSERT_EQ(c.device.size(), c.binding.size());
    for (size_t i = 0; i < c.device.size(); ++i) {
        // The device changes before Tick, as the binding samples it there. The state compared next
        // belongs to this same frame.
        button->s = c.device[i];
        binding.Tick();
        EXPECT_EQ(binding.state, c.binding[i]) << c.name << " frame " << i;
    }
}

// In the third row the binding spends frame 2 leaving Released for None and misses the press edge.
// Frames 3 and 4 bring only Holding, which cannot start a press, so it stays None. The last row
// shows the same rule from the start: without a seen press there is no Released either.
INSTANTIATE_TEST_SUITE_P(
    Frames, ButtonBindingSequence,
    ::testing::Values(
        ButtonCase{"long press", {S::Pressed, S::Holding, S::Holding, S::Released, S::None},
                   {B::Pressed, B::Holding, B::Holding, B::Released, B::None}},
        ButtonCase{"tap", {S::Pressed, S::Released, S::None}, {B::Pressed, B::Released, B::None}},
        // A press in the frame right after Released is lost while the button stays down.
        ButtonCase{"press right after release", {S::Pressed, S::Released, S::Pressed, S::Holding, S::Holding},
                   {B::Pressed, B::Released, B::None, B::None, B::None}},
        ButtonCase{"held without a press edge", {S::Holding, S::Holding, S::Released}, {B::None, B::None, B::None}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not contain spaces, so "long press" becomes "long_press".
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(BindingsTest, ButtonOfAnotherModeDoesNotCountAndASwitchDropsToNoneWithoutReleased) {
    auto pad = std::make_shared<FakeButton>(InputMode::MotionController);
    auto key = std::make_shared<FakeButton>(InputMode::Gamepad);
    ButtonBinding binding;
    binding.Add(pad);
    binding.Add(key);

    // The hub starts in MotionController mode, so a Gamepad button is ignored even though it is in
    // the binding's list.
    key->s = S::Pressed;
    binding.Tick();
    EXPECT_EQ(binding.state, B::None);

    key->s = S::None;
    pad->s = S::Pressed;
    binding.Tick();
    EXPECT_EQ(binding.state, B::Pressed);

    pad->s = S::Holding;
    pad->heldSecs = 1.0f;
    // The device button is still held for 1 s, but no button matches this mode. The binding falls
    // straight to None, so code waiting for Released will not see it after a mode switch.
    SetMode(InputMode::SwitchBuffer);
    binding.Tick();
    EXPECT_EQ(binding.state, B::None);
    EXPECT_FALSE(binding.HeldFor(0.3f));

    // Back in the mode with the button still held: not Holding again, but HeldFor answers at once.
    SetMode(InputMode::MotionController);
    binding.Tick();
    EXPECT_EQ(binding.state, B::None);
    // HeldFor asks the device buttons and not the binding's state: 1.0 s covers 0.3 but not 1.5,
    // although the binding itself is None.
    EXPECT_TRUE(binding.HeldFor(0.3f));
    EXPECT_FALSE(binding.HeldFor(1.5f));
}

TEST_F(BindingsTest, SeveralButtonsHoldWhileAnyIsHeldAndReleaseOnlyWhenNoneIsDown) {
    auto a = std::make_shared<FakeButton>();
    auto b = std::make_shared<FakeButton>();
    ButtonBinding binding;
    binding.Add(a);
    binding.Add(b);
    a->s = S::Pressed;
    binding.Tick();
    a->s = S::Holding;
    // A second press during a hold does not start a new Pressed; the binding stays in Holding.
    b->s = S::Pressed;
    binding.Tick();
    EXPECT_EQ(binding.state, B::Holding);
    // One button's release is hidden while the other is held. The binding reports Released only
    // when b, the last one down, goes up.
    a->s = S::Released;
    b->s = S::Holding;
    binding.Tick();
    EXPECT_EQ(binding.state, B::Holding) << "one button still held";
    a->s = S::None;
    b->s = S::Released;
    binding.Tick();
    EXPECT_EQ(binding.state, B::Released);
}

TEST_F(BindingsTest, AddRefusesNullWithAnErrorAndKeepsEachButtonOnce) {
    ButtonBinding binding;
    // The list is optional and stays unset until the first Add, which is a different state from an
    // empty list.
    EXPECT_FALSE(binding.buttons.has_value());
    binding.Add(nullptr);
    ASSERT_TRUE(binding.buttons.has_value()) << "the list exists after a refused first Add";
    EXPECT_TRUE(binding.buttons->empty());
    EXPECT_EQ(capture.Count(LogSeverity::Error, NULL_BUTTON_ERROR), 1);

    auto button = std::make_shared<FakeButton>();
    binding.Add(button);
    binding.Add(button);
    EXPECT_EQ(binding.buttons->size(), 1u);
}

TEST_F(BindingsTest, ADeviceButtonThatIsGoneStopsCounting) {
    auto button = std::make_shared<FakeButton>();
    ButtonBinding binding;
    binding.Add(button);
    button->s = S::Pressed;
    binding.Tick();
    EXPECT_TRUE(binding.Pressed());
    // This drops the only owner, so the binding must not keep the button alive. It had been
    // Pressed, yet the binding goes to None without a Released. HeldFor(0) is false too, since no
    // button is left to answer.
    button.reset();
    binding.Tick();
    EXPECT_EQ(binding.state, B::None);
    EXPECT_FALSE(binding.HeldFor(0.0f));
}

TEST_F(BindingsTest, AxisBindingReadsItsAxisInAnyModeAndStepsItsDirections) {
    AxisBinding binding;
    binding.Add(nullptr);
    // Unlike a button binding, a refused null axis does not even create the list. Until a real
    // axis is added the directions are null as well, so callers must check them.
    EXPECT_FALSE(binding.axes.has_value());
    EXPECT_EQ(binding.Left(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 0u) << "a null axis is ignored silently";

    auto axis = std::make_shared<FakeAxis>();
    axis->value = Vector2{0.25f, -0.5f};
    binding.Add(axis);
    binding.Add(axis);
    EXPECT_EQ(binding.axes->size(), 1u);

    // The axis value ignores the hub's mode, so it is still read here.
    SetMode(InputMode::Gamepad);
    binding.Tick();
    EXPECT_EQ(binding.Axis(), Vector2(0.25f, -0.5f));

    // The direction buttons do follow the mode, and the fakes belong to MotionController, so the
    // mode goes back before one is pressed.
    SetMode(InputMode::MotionController);
    axis->up->s = S::Pressed;
    // Ticking the axis binding also steps its direction bindings; they need no Tick of their own.
    binding.Tick();
    EXPECT_TRUE(binding.Up()->Pressed());
    EXPECT_FALSE(binding.Down()->Pressed());

    axis->value = Vector2{0.0f};
    binding.Tick();
    EXPECT_EQ(binding.Axis(), Vector2(0.0f));
}

TEST_F(BindingsTest, AxisWithAMissingDirectionButtonReportsIt) {
    auto axis = std::make_shared<FakeAxis>();
    // Only the missing direction is reported. Its binding still exists with nothing in it, so
    // callers get a pointer they can use and a state that stays None.
    axis->down = nullptr;
    AxisBinding binding;
    binding.Add(axis);
    EXPECT_EQ(capture.Count(LogSeverity::Error, NULL_BUTTON_ERROR), 1);
    ASSERT_NE(binding.Down(), nullptr);
    binding.Tick();
    EXPECT_EQ(binding.Down()->state, B::None);
}

TEST_F(BindingsTest, TouchpadAnswersFromTheFirstTouchpadOfTheCurrentMode) {
    auto keys = std::make_shared<FakeTouchpad>(InputMode::Gamepad);
    auto pad = std::make_shared<FakeTouchpad>(InputMode::MotionController);
    // The touchpad of the wrong mode is added first and given telling values. If the mode were not
    // checked, Pressed would be true and the position 9.
    keys->position = Vector2{9.0f};
    keys->pressed = true;
    pad->position = Vector2{0.3f, 0.6f};
    pad->delta = Vector2{0.1f, 0.0f};
    TouchpadBinding binding;
    binding.Add(nullptr);
    binding.Add(keys);
    binding.Add(pad);
    binding.Add(pad);
    // Four Adds leave two entries: null and the repeated pad are dropped.
    EXPECT_EQ(binding.touchpads.size(), 2u);

    // No Tick is called in this test: a touchpad binding keeps no state of its own and passes each
    // question to the touchpad.
    EXPECT_FALSE(binding.Pressed());
    EXPECT_EQ(binding.TouchPosition(), Vector2(0.3f, 0.6f));
    EXPECT_EQ(binding.TouchDeltaPosition(), Vector2(0.1f, 0.0f));
    pad->holding = true;
    EXPECT_TRUE(binding.Holding());
    EXPECT_TRUE(binding.AnyInput());

    // With no touchpad for the mode, flags read false and vectors read zero, even though pad is
    // still holding.
    SetMode(InputMode::SwitchBuffer);
    EXPECT_FALSE(binding.Holding());
    EXPECT_FALSE(binding.AnyInput());
    EXPECT_EQ(binding.TouchPosition(), Vector2(0.0f));
}

// One swipe direction and the answers expected for it; both flags are false when the swipe counts
// as vertical.
struct SwipeCase {
    const char* name;
    Vector2 direction;
    bool right;
    bool left;
};

class SwipeDirections : public BindingsTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirections, HorizontalOnlyWhenXDominates) {
    auto pad = std::make_shared<FakeTouchpad>();
    TouchpadBinding binding;
    binding.Add(pad);
    // The direction is set before the swipe flag, so the two checks below prove that a direction
    // alone is not a swipe.
    pad->direction = GetParam().direction;
    EXPECT_FALSE(binding.SwipedRight()) << "no swipe this frame";
    EXPECT_FALSE(binding.SwipedLeft());
    pad->swiped = true;
    EXPECT_EQ(binding.SwipedRight(), GetParam().right);
    EXPECT_EQ(binding.SwipedLeft(), GetParam().left);
}

// A tie between the axes counts as horizontal: (0.7, 0.7) is a right swipe and (-0.7, -0.7) a left
// one. In (0.5, -0.9) the vertical part is larger, 0.9 against 0.5, so neither side reports it.
INSTANTIATE_TEST_SUITE_P(Cases, SwipeDirections,
                         ::testing::Values(SwipeCase{"Right", {1.0f, 0.0f}, true, false},
                                           SwipeCase{"Left", {-1.0f, 0.0f}, false, true},
                                           SwipeCase{"DiagonalRight", {0.7f, 0.7f}, true, false},
                                           SwipeCase{"DiagonalLeft", {-0.7f, -0.7f}, false, true},
                                           SwipeCase{"MostlyVertical", {0.5f, -0.9f}, false, false},
                                           SwipeCase{"Vertical", {0.0f, 1.0f}, false, false}),
                         [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(BindingsTest, StandardBindingsShareTheTouchpadClickAndTheAppButton) {
    auto click = std::make_shared<FakeButton>();
    auto app = std::make_shared<FakeButton>();
    auto axis = std::make_shared<FakeAxis>();
    auto pad = std::make_shared<FakeTouchpad>();
    InputBindings bindings(InputBindings::StandardInputs{click, app, axis, pad});
    // The left confirm binding is given no button at all, rather than a null one, so a full set of
    // inputs logs nothing.
    EXPECT_EQ(capture.Count(LogSeverity::Error), 0);

    click->s = S::Pressed;
    app->s = S::Pressed;
    pad->pressed = true;
    bindings.Tick();
    EXPECT_TRUE(bindings.confirmButton.Pressed());
    EXPECT_TRUE(bindings.rightConfirmButton.Pressed());
    EXPECT_EQ(bindings.leftConfirmButton.state, B::None);
    // Without buttons even a hold of zero seconds is false.
    EXPECT_FALSE(bindings.leftConfirmButton.HeldFor(0.0f));
    EXPECT_TRUE(bindings.cancelButton.Pressed());
    EXPECT_TRUE(bindings.menuButton.Pressed());
    EXPECT_TRUE(bindings.touchpad.Pressed());
    ASSERT_NE(bindings.directionalAxis.Left(), nullptr);
}

TEST_F(BindingsTest, AControllerWithoutInputsLogsOneErrorPerButtonBinding) {
    InputBindings bindings(InputBindings::StandardInputs{});
    // Confirm, right confirm, cancel and menu each try to add a null button, which makes four
    // errors. The left confirm binding adds nothing and so logs nothing.
    EXPECT_EQ(capture.Count(LogSeverity::Error, NULL_BUTTON_ERROR), 4);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 4) << "touchpad and axis stay empty silently";
    EXPECT_TRUE(bindings.touchpad.touchpads.empty());
    EXPECT_EQ(bindings.directionalAxis.Left(), nullptr);
    bindings.Tick();
    EXPECT_EQ(bindings.confirmButton.state, B::None);
}

TEST_F(BindingsTest, CustomBindingsKeepTheFirstOfANameAndStepEveryFrame) {
    InputBindings bindings(InputBindings::StandardInputs{});
    // Drops the four errors logged by the constructor above, so only those from the custom
    // bindings are counted.
    capture.Clear();
    auto button = std::make_shared<FakeButton>();
    auto first = std::make_shared<ButtonBinding>();
    first->Add(button);
    auto second = std::make_shared<ButtonBinding>();
    InputBindings::ButtonBindingMap buttons{{"Reel", first}, {"Cast", std::make_shared<ButtonBinding>()}};
    InputBindings::AxisBindingMap axes{{"Stick", std::make_shared<AxisBinding>()}};
    bindings.SetCustomBindings(&buttons, &axes);
    InputBindings::ButtonBindingMap again{{"Reel", second}};
    // The axis map is passed again unchanged. The clash is found by name, so even the very same
    // binding object is reported as a duplicate.
    bindings.SetCustomBindings(&again, &axes);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Duplicate CustonButtonBinding name was found: Reel"), 1);
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Duplicate CustonAxisBinding name was found: Stick"), 1);
    EXPECT_EQ(bindings.CustomButton("Reel"), first);
    ASSERT_EQ(bindings.customButtonBindings.size(), 2u);
    // The entries keep the order they were given in: Cast stays second, although it would sort
    // before Reel.
    EXPECT_EQ(bindings.customButtonBindings[1].first, "Cast");
    EXPECT_NE(bindings.CustomAxis("Stick"), nullptr);
    EXPECT_EQ(bindings.CustomButton("Never"), nullptr);

    button->s = S::Pressed;
    // Ticking the set also steps the custom bindings, so Reel sees the press in this frame.
    bindings.Tick();
    EXPECT_TRUE(bindings.CustomButton("Reel")->Pressed());

    bindings.ClearCustomBindings();
    EXPECT_EQ(bindings.CustomButton("Reel"), nullptr);
    EXPECT_EQ(bindings.CustomAxis("Stick"), nullptr);
}

TEST_F(BindingsTest, CustomInputBindingsRegisterOnceTheHubIsInitialised) {
    // The component is built while the scene loads. Its Reel button has one code that is refused
    // and one keyboard code.
    world.RegisterScene("S", [](World& w) {
        auto* custom = w.CreateObject("Custom")->AddComponent<CustomInputBindings>();
        CustomInputBindings::Button reel;
        reel.name = "Reel";
        reel.motionControllerInputCodes.push_back({CustomInputBindings::Button::MotionControllerInputCodeSpec::Hand::Right,
                                                   static_cast<MotionControllerInputCode>(0)});
        reel.keyboardCodes.push_back(Platform::KeyCode::R);
        custom->buttons.push_back(reel);
    });
    // The bindings exist from the start, so only the initialized flag can hold the component back
    // during the next three frames.
    hub->inputBindings = std::make_shared<InputBindings>(InputBindings::StandardInputs{});
    world.LoadScene("S");
    capture.Clear();
    world.RunFrames(3);
    EXPECT_EQ(hub->inputBindings->CustomButton("Reel"), nullptr) << "waits for the hub";

    hub->initialized = true;
    // One frame after the flag is set is enough to register. The binding exists even though
    // neither of its codes gave it a usable button.
    world.Step();
    ASSERT_NE(hub->inputBindings->CustomButton("Reel"), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error,
                            "[CustomInputBindings] Attempting to add MotionControllerInputCode.None to CustomInputBinding! Reel"),
              1);
    // The None code and the keyboard code both bind nothing.
    EXPECT_EQ(capture.Count(LogSeverity::Error, NULL_BUTTON_ERROR), 2);
    world.RunFrames(2);
    // Count also matches part of a message. A second registration in the two extra frames would
    // log this error again and raise the count above 1.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Attempting to add"), 1) << "registers once";
}

} // namespace
