#pragma once

#include <memory>

#include "framework/interaction/input/IControllerAxis.h"
#include "framework/interaction/input/IControllerButton.h"
#include "platform/engine/Component.h"

namespace ZUNT::VR {

/// A gamepad button that never reports input; counts in Gamepad mode.
class GamepadButton : public IControllerButton {
public:
    InputMode GetInputMode() const override { return InputMode::Gamepad; }
    bool Pressed() const override { return false; }
    bool Holding() const override { return false; }
    bool Released() const override { return false; }
    bool HeldFor(float) const override { return false; }
};

/// A stick direction as a button; never reports input.
class GamepadStickDPadButton : public GamepadButton {};

/// The gamepad's direction pad; always centred, without direction buttons.
class GamepadDPadAxis : public IControllerAxis {
public:
    Engine::Vector2 Axis() const override { return Engine::Vector2{0.0f}; }
    std::shared_ptr<IControllerButton> Left() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Right() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Up() const override { return nullptr; }
    std::shared_ptr<IControllerButton> Down() const override { return nullptr; }
};

/// The gamepad's stick; always centred, without direction buttons.
class GamepadStickAxis : public GamepadDPadAxis {};

/// The gamepad device the hub always creates; it delivers no input in this game.
class GamepadContainer : public Engine::Component {};

} // namespace ZUNT::VR
