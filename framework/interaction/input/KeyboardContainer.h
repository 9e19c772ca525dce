#pragma once

#include <map>
#include <memory>

#include "framework/interaction/input/IControllerAxis.h"
#include "framework/interaction/controller/MotionControllerButton.h"
#include "platform/engine/Component.h"
#include "platform/vr/Keyboard.h"

namespace ZUNT::VR {

/// One key of the engine's keyboard as a controller button; counts in Gamepad mode.
class KeyboardButton : public MotionControllerButton {
public:
    explicit KeyboardButton(Platform::KeyCode keyCode) : keyCode(keyCode) {}

    void SetKeyCode(Platform::KeyCode code) { keyCode = code; }
    Platform::KeyCode KeyCode() const { return keyCode; }

    bool InputDown() override;
    bool Input() override;
    bool InputUp() override;
    InputMode GetInputMode() const override { return InputMode::Gamepad; }

private:
    Platform::KeyCode keyCode;
};

/// The arrow keys as an axis; reads the arrow keys themselves, not its buttons' codes.
class KeyboardArrowAxis : public IControllerAxis {
public:
    KeyboardArrowAxis(std::shared_ptr<KeyboardButton> left, std::shared_ptr<KeyboardButton> right,
                      std::shared_ptr<KeyboardButton> up, std::shared_ptr<KeyboardButton> down)
        : left(std::move(left)), right(std::move(right)), up(std::move(up)), down(std::move(down)) {}

    /// Right wins over Left and Up over Down when both are held.
    Engine::Vector2 Axis() const override;
    std::shared_ptr<IControllerButton> Left() const override { return left; }
    std::shared_ptr<IControllerButton> Right() const override { return right; }
    std::shared_ptr<IControllerButton> Up() const override { return up; }
    std::shared_ptr<IControllerButton> Down() const override { return down; }

private:
    std::shared_ptr<KeyboardButton> left, right, up, down;
};

/// The keyboard device the hub always creates. It delivers no input in this
/// game: no buttons are made and the any-button flag never rises.
class KeyboardContainer : public Engine::Component {
public:
    std::map<Platform::KeyCode, std::shared_ptr<KeyboardButton>> buttons;
    std::shared_ptr<KeyboardArrowAxis> arrowAxis;
    bool anyButtonPressed = false;

    bool AnyButtonPressed() const { return anyButtonPressed; }
    std::shared_ptr<KeyboardArrowAxis> ArrowAxis() const { return arrowAxis; }
    /// Creates nothing and answers none.
    std::shared_ptr<KeyboardButton> AddButton(Platform::KeyCode) { return nullptr; }
};

} // namespace ZUNT::VR
