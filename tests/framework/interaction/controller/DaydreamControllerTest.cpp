/*
 * Drives a DaydreamController through the scripted VrService of its world and checks what it
 * reports for touches, clicks, swipes, connection and motion. Tests set the service's state first
 * and then step the world, because the controller's answers are read after a frame. Touch
 * positions run from 0 to 1 with the centre at 0.5, and a small y means up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/interaction/controller/DaydreamController.h"
#include "framework/interaction/controller/MotionControllerPointer.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/vr/VrService.h"

using namespace ZUNT::VR;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;
using Platform::ControllerButton;
using Code = MotionControllerInputCode;

namespace {

class DaydreamControllerTest : public ::testing::Test {
protected:
    DaydreamControllerTest() {
        MotionControllerPointer::RegisterTemplate(world);
        controller = world.CreateObject("Controller")->AddComponent<DaydreamController>();
    }
    // The code must be one the controller maps, since the button found is dereferenced without a
    // check.
    bool Pressed(Code code) { return controller->Button(code)->Pressed(); }

    World world;
    Platform::VrService& vr = Platform::VrService::Of(world);
    DaydreamController* controller = nullptr;
};

TEST_F(DaydreamControllerTest, MapsItsInputsInOrder) {
    std::vector<Code> order;
    for (const auto& entry : controller->Buttons()) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<Code>{Code::Touchpad1, Code::Left, Code::Right, Code::Up, Code::Down,
                                        Code::ApplicationMenu}));
    auto axis = controller->Axis(Code::Axis);
    ASSERT_NE(axis, nullptr);
    // Compares the button objects themselves: the axis has to share the mapped Left button and not
    // hold one of its own.
    EXPECT_EQ(axis->Left(), controller->Button(Code::Left));
    EXPECT_NE(controller->Touchpad(Code::Touchpad1), nullptr);
}

struct QuadrantCase {
    Vector2 touch;
    std::vector<Code> pressed;
};

// The larger offset from the centre picks the direction. A touch at (0.1, 0.5) is 0.4 to the left
// and 0 vertically, so Left is pressed. At (0.2, 0.2) both offsets are 0.3, so no direction wins
// and the touchpad button alone is pressed.
TEST_F(DaydreamControllerTest, ClickPressesTheTouchedQuadrant) {
    const std::vector<QuadrantCase> cases = {
        {{0.1f, 0.5f}, {Code::Touchpad1, Code::Left}},
        {{0.9f, 0.5f}, {Code::Touchpad1, Code::Right}},
        {{0.5f, 0.1f}, {Code::Touchpad1, Code::Up}},
        {{0.5f, 0.9f}, {Code::Touchpad1, Code::Down}},
        {{0.5f, 0.5f}, {Code::Touchpad1}},
        {{0.2f, 0.2f}, {Code::Touchpad1}}, // exact diagonal
    };
    for (const auto& c : cases) {
        vr.Touch(c.touch);
        vr.Press(ControllerButton::Click);
        world.Step();
        for (Code code : {Code::Touchpad1, Code::Left, Code::Right, Code::Up, Code::Down}) {
            const bool expected = std::find(c.pressed.begin(), c.pressed.end(), code) != c.pressed.end();
            EXPECT_EQ(Pressed(code), expected) << c.touch.x << "," << c.touch.y << " code " << static_cast<int>(code);
        }
        EXPECT_TRUE(controller->AnyButtonPressed());
        // Click and touch are both withdrawn and two frames run, so that no press carries over
        // into the next case.
        vr.Release(ControllerButton::Click);
        vr.Untouch();
        world.RunFrames(2);
    }
}

TEST_F(DaydreamControllerTest, AxisIsZeroUnlessClicked) {
    vr.Touch({0.8f, 0.3f});
    world.Step();
    auto axis = controller->Axis(Code::Axis);
    EXPECT_EQ(axis->Axis(), Vector2(0.0f));
    vr.Press(ControllerButton::Click);
    world.Step();
    // The clicked axis gives the raw touch position, not an offset from the centre, which would
    // have been (0.3, -0.2).
    EXPECT_NEAR(axis->Axis().x, 0.8f, 1e-5f);
    EXPECT_NEAR(axis->Axis().y, 0.3f, 1e-5f);
}

TEST_F(DaydreamControllerTest, ShortSwipeCountsOnThisTouchpad) {
    auto pad = controller->Touchpad(Code::Touchpad1);
    vr.Touch({0.3f, 0.5f});
    world.Step();
    // The touchpad counts as pressed from the touch alone; no click has been made here.
    EXPECT_TRUE(pad->Pressed());
    vr.MoveTouch({0.5f, 0.5f});
    world.Step();
    vr.MoveTouch({0.75f, 0.5f}); // 0.45 from the start, within 0.2 s
    world.Step();
    EXPECT_TRUE(pad->Swiped());
}

TEST_F(DaydreamControllerTest, DisconnectedAppButtonAnswersFalse) {
    // A separate button object, not the one mapped by the controller, so its answers can be read
    // directly.
    DaydreamControllerAppButton app(Code::ApplicationMenu);
    vr.Press(ControllerButton::App);
    world.Step();
    EXPECT_TRUE(app.InputDown());
    EXPECT_TRUE(app.Input());
    // App is still held at this point. The false answers below therefore come from the lost
    // connection, and losing it is not reported as a release either.
    vr.SetConnectionState(Platform::ControllerConnectionState::Disconnected);
    world.Step();
    EXPECT_FALSE(app.InputDown());
    EXPECT_FALSE(app.Input());
    EXPECT_FALSE(app.InputUp());
    EXPECT_FALSE(controller->IsControllerReady());
    EXPECT_TRUE(controller->IsSupportAcceleration());
}

TEST_F(DaydreamControllerTest, AccelerationAndPose) {
    vr.SetAcceleration({1.0f, 2.0f, 3.0f});
    world.Step();
    // No orientation has been set yet, so the controller's frame and the tracking space agree.
    EXPECT_EQ(controller->GetAcceleration(), controller->GetGlobalAcceleration());
    vr.SetOrientation(Engine::Math::AngleAxis(90.0f, Vector3{0.0f, 1.0f, 0.0f}));
    world.Step();
    // The SDK reports the reading in the controller's frame; turned back by the
    // orientation it is the tracking-space reading again.
    const Vector3 local = controller->GetAcceleration();
    const Vector3 global = controller->GetGlobalAcceleration();
    EXPECT_EQ(local, vr.Controller().acceleration);
    // A quarter turn about y swaps x and z apart from a sign, so the local x is 3 in size, at
    // least 2 away from the original 1, while y stays 2.
    EXPECT_GT(std::abs(local.x - 1.0f), 0.5f);
    EXPECT_NEAR(global.x, 1.0f, 1e-4f);
    EXPECT_NEAR(global.y, 2.0f, 1e-4f);
    EXPECT_NEAR(global.z, 3.0f, 1e-4f);
    EXPECT_EQ(controller->GetTransform().LocalPosition(), vr.Controller().pointerPosition);
}

} // namespace
