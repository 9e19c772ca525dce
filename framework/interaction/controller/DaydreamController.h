#pragma once

#include <memory>

#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerAxis.h"
#include "framework/interaction/controller/MotionControllerButton.h"
#include "framework/interaction/controller/MotionControllerTouchpad.h"

namespace Platform {
struct ControllerState;
}

namespace ZUNT::VR {

/// The phone headset's controller as the current world's VR service reports it.
const Platform::ControllerState* CurrentDaydreamState();

/// The touchpad click.
class DaydreamControllerTouchpadButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool InputDown() override;
    bool Input() override;
    bool InputUp() override;
};

/// The app button; answers false while the controller is not connected.
class DaydreamControllerAppButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool InputDown() override;
    bool Input() override;
    bool InputUp() override;
};

/// One clicked quadrant of the touchpad (Left, Right, Up or Down).
class DaydreamControllerDPadButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool InputDown() override;
    bool Input() override;
    bool InputUp() override;
    /// Whether the current touch lies strictly inside this button's quadrant.
    bool AxisMatchesDirection() const;
    /// The quadrant test on a touch position (0..1, y down).
    static bool Matches(MotionControllerInputCode code, Engine::Vector2 touchPosition);
};

/// The touch position while the pad is clicked, with its four quadrant buttons.
class DaydreamControllerTouchpadAxis : public MotionControllerAxis {
public:
    DaydreamControllerTouchpadAxis();

    Engine::Vector2 Axis() const override;
    std::shared_ptr<IControllerButton> Left() const override { return left; }
    std::shared_ptr<IControllerButton> Right() const override { return right; }
    std::shared_ptr<IControllerButton> Up() const override { return up; }
    std::shared_ptr<IControllerButton> Down() const override { return down; }

    std::shared_ptr<IControllerButton> left, right, up, down;
};

/// The touch surface; swipes are shorter here than on the base touchpad.
class DaydreamControllerTouchpad : public MotionControllerTouchpad {
public:
    DaydreamControllerTouchpad() : MotionControllerTouchpad(MotionControllerInputCode::Touchpad1) {}
    float SwipeTime() const override { return 0.2f; }
    float SwipeDistance() const override { return 0.4f; }
    bool InputDown() override;
    bool Input() override;
    bool InputUp() override;
    Engine::Vector2 GetTouchPosition() override;
};

/// The Daydream controller: maps click, quadrants, app button and touch surface,
/// follows the arm model's pointer pose and reports the accelerometer. Never vibrates.
class DaydreamController : public MotionController {
public:
    bool IsControllerReady() override;
    void UpdateInput() override;
    void OnAwake() override;
    bool IsSupportAcceleration() override;
    Engine::Vector3 GetAcceleration() override;
    Engine::Vector3 GetGlobalAcceleration() override;
};

} // namespace ZUNT::VR
