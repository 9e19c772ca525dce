/*
 * Satisfies the controller interfaces for Vive devices without producing input: the buttons answer
 * false, the axis stays at zero and the controller never becomes ready.
 */
#pragma once

#include <memory>

#include "framework/interaction/controller/MotionController.h"
#include "platform/engine/Component.h"

namespace ZUNT::VR {

/// Placeholders for a platform this game does not ship on: no input is delivered.
class ViveControllerButton : public MotionControllerButton {
public:
    using MotionControllerButton::MotionControllerButton;
    bool InputDown() override { return false; }
    bool Input() override { return false; }
    bool InputUp() override { return false; }
};

// Inherits both the constructors and the constant false answers.
class ViveControllerDPadButton : public ViveControllerButton {
public:
    using ViveControllerButton::ViveControllerButton;
};

class ViveControllerTrigger : public ViveControllerButton {
public:
    using ViveControllerButton::ViveControllerButton;
};

class ViveControllerTouchpadAxis : public MotionControllerAxis {
public:
    using MotionControllerAxis::MotionControllerAxis;
    Engine::Vector2 Axis() const override { return Engine::Vector2{0.0f}; }
    // Null directions are tolerated by AxisBinding::Add, which hands them to ButtonBinding::Add.
    // That logs an error and skips each one, so binding this axis gives four errors and four
    // direction bindings without devices.
    std::shared_ptr<IControllerButton> Left() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Right() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Up() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Down() const override { return nullptr; }
};

class ViveController : public MotionController {
public:
    bool IsControllerReady() override { return false; }
    void UpdateInput() override {}
    void OnAwake() override {}
};

class ViveControllerManager : public Engine::Component {};

} // namespace ZUNT::VR
