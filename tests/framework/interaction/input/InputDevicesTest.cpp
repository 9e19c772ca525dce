/*
 * Exercises the keyboard, gamepad and null controller devices at their edges: which arrow wins
 * when opposite keys are held, and what a device reports when nothing backs it. Key state is
 * injected through the world's VrService, and the tests step the world before they read an axis or
 * tick a button. The last test builds the devices with no input at all and expects neutral
 * answers: null, false or a zero axis.
 */
#include <gtest/gtest.h>

#include "framework/interaction/input/GamepadContainer.h"
#include "framework/interaction/input/KeyboardContainer.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "framework/interaction/controller/NullMotionController.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

using namespace ZUNT::VR;
using Engine::Vector2;
using Engine::World;
using Platform::KeyCode;

namespace {

struct ArrowCase {
    std::vector<KeyCode> held;
    Vector2 axis;
};

TEST(InputDevicesTest, ArrowAxisPrefersRightAndUp) {
    // Opposite arrows do not cancel out: Left with Right gives x = 1. The two axes are independent
    // and a diagonal is not normalised, so Down with Left gives (-1, -1).
    const std::vector<ArrowCase> cases = {
        {{}, {0.0f, 0.0f}},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, {1.0f, 0.0f}},
        {{KeyCode::LeftArrow}, {-1.0f, 0.0f}},
        {{KeyCode::DownArrow, KeyCode::UpArrow}, {0.0f, 1.0f}},
        {{KeyCode::DownArrow, KeyCode::LeftArrow}, {-1.0f, -1.0f}},
    };
    for (const auto& c : cases) {
        // A new world for each row keeps the keys pressed in one case from leaking into the next.
        World world;
        auto& vr = Platform::VrService::Of(world);
        for (KeyCode k : c.held) vr.PressKey(k);
        world.Step();
        // Its own buttons' codes do not matter: it reads the arrow keys.
        KeyboardArrowAxis axis(std::make_shared<KeyboardButton>(KeyCode::A), nullptr, nullptr, nullptr);
        EXPECT_EQ(axis.Axis(), c.axis);
    }
}

TEST(InputDevicesTest, KeyboardButtonCountsInGamepadModeAndReadsItsKey) {
    World world;
    auto& vr = Platform::VrService::Of(world);
    KeyboardButton button(KeyCode::UpArrow);
    EXPECT_EQ(button.GetInputMode(), InputMode::Gamepad);
    vr.PressKey(KeyCode::UpArrow);
    world.Step();
    button.Tick(0.1f);
    EXPECT_TRUE(button.Pressed());
    // The up arrow is still held here, so the false results below show that the button now reads
    // the down arrow.
    button.SetKeyCode(KeyCode::DownArrow);
    button.Tick(0.1f);
    EXPECT_FALSE(button.Pressed());
    EXPECT_FALSE(button.Holding());
}

TEST(InputDevicesTest, AbsentDevicesDeliverNothing) {
    World world;
    MotionControllerPointer::RegisterTemplate(world);
    auto* keyboard = world.CreateObject("KeyboardContainer")->AddComponent<KeyboardContainer>();
    EXPECT_EQ(keyboard->AddButton(KeyCode::A), nullptr);
    EXPECT_TRUE(keyboard->buttons.empty());
    EXPECT_FALSE(keyboard->AnyButtonPressed());

    GamepadButton pad;
    EXPECT_EQ(pad.GetInputMode(), InputMode::Gamepad);
    // HeldFor(0.0f) is the easiest hold to satisfy, so false means that no hold is counted at all.
    EXPECT_FALSE(pad.Pressed() || pad.Holding() || pad.Released() || pad.HeldFor(0.0f));
    GamepadStickAxis stick;
    EXPECT_EQ(stick.Axis(), Vector2(0.0f));
    EXPECT_EQ(stick.Left(), nullptr);

    auto* null = world.CreateObject("Null")->AddComponent<NullMotionController>();
    world.Step();
    EXPECT_FALSE(null->IsControllerReady());
    EXPECT_TRUE(null->Buttons().empty());
    EXPECT_EQ(null->Button(MotionControllerInputCode::Touchpad1), nullptr);
}

} // namespace
