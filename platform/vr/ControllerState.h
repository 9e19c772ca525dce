#pragma once

#include "platform/engine/MathTypes.h"

namespace Platform {

enum class ControllerConnectionState { Disconnected, Connecting, Connected, Error };

/// The controller's physical buttons: the touchpad click, the app button, the home button.
enum class ControllerButton { Click, App, Home };
constexpr int CONTROLLER_BUTTON_COUNT = 3;

/// The hand the user set up the controller for.
enum class Handedness { Right, Left };

/// One button this frame: held, went down this frame, went up this frame.
/// A release frame reads held false and up true.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

/// The one motion controller as the platform reports it for the current frame.
/// Written on FramePhase::Poll by the VR service; everything else only reads it.
struct ControllerState {
    ControllerConnectionState connectionState = ControllerConnectionState::Connected;
    /// Rotation of the controller in the (recentred) tracking space.
    Engine::Quaternion orientation = Engine::IdentityRotation();
    /// Accelerometer reading in the controller's own frame: at rest the reaction
    /// to gravity, about (0, 9.8, 0) when held level.
    Engine::Vector3 acceleration{0.0f, 9.8f, 0.0f};
    Engine::Vector3 gyro{0.0f}; ///< angular velocity, radians per second, controller frame
    bool accelerationSupported = true;
    ButtonState buttons[CONTROLLER_BUTTON_COUNT];
    bool isTouching = false;
    bool touchDown = false;
    bool touchUp = false;
    /// 0..1 on each axis, x to the right, y downwards, (0, 0) the pad's top left.
    /// Keeps the last touched position after the finger lifts.
    Engine::Vector2 touchPosition{0.5f, 0.5f};
    /// The arm model's pointer pose, relative to the head.
    Engine::Vector3 pointerPosition{0.0f};
    Engine::Quaternion pointerRotation = Engine::IdentityRotation();

    bool IsConnected() const { return connectionState == ControllerConnectionState::Connected; }
    const ButtonState& Button(ControllerButton b) const { return buttons[static_cast<int>(b)]; }
    bool ClickButton() const { return Button(ControllerButton::Click).held; }
    bool ClickButtonDown() const { return Button(ControllerButton::Click).down; }
    bool ClickButtonUp() const { return Button(ControllerButton::Click).up; }
    bool AppButton() const { return Button(ControllerButton::App).held; }
    bool AppButtonDown() const { return Button(ControllerButton::App).down; }
    bool AppButtonUp() const { return Button(ControllerButton::App).up; }
    bool HomeButton() const { return Button(ControllerButton::Home).held; }
    bool HomeButtonDown() const { return Button(ControllerButton::Home).down; }
    bool HomeButtonUp() const { return Button(ControllerButton::Home).up; }
    /// The acceleration in tracking space: the orientation applied to the reading.
    Engine::Vector3 GlobalAcceleration() const { return orientation * acceleration; }
};

} // namespace Platform
