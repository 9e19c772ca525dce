/*
 * Gives touch devices a shared state machine and the swipe queries that touchpad readers use. A
 * device class supplies the raw queries InputDown, Input, InputUp and GetTouchPosition, and Tick
 * is the per-frame entry point. The state queries compare against the single stored state, so no
 * two of Pressed, Holding, Released, Swiped and SwipeLimbo can be true together.
 */
#pragma once

#include "framework/interaction/input/IControllerTouchpad.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"

namespace ZUNT::VR {

/// A touch surface: touch position, press, hold, release and one swipe per touch.
class MotionControllerTouchpad : public IControllerTouchpad {
public:
    enum class State { None = 0, Pressed = 1, Holding = 2, Released = 3, Swiped = 4, SwipeLimbo = 5, SwipeReleased = 6 };

    // Leaves the input code at None until SetInputCode is called.
    MotionControllerTouchpad() = default;
    explicit MotionControllerTouchpad(MotionControllerInputCode inputCode) : inputCode(inputCode) {}

    void SetInputCode(MotionControllerInputCode code) { inputCode = code; }
    MotionControllerInputCode InputCode() const { return inputCode; }
    State GetState() const { return state; }

    bool Pressed() const override { return state == State::Pressed; }
    bool Holding() const override { return state == State::Holding; }
    // Both end states answer true here; a caller that must tell them apart has to use GetState.
    bool Released() const override { return state == State::Released || state == State::SwipeReleased; }
    bool Swiped() const override { return state == State::Swiped; }
    bool SwipeLimbo() const override { return state == State::SwipeLimbo; }
    // Also true in Released and SwipeReleased, so a true answer does not mean the surface is still
    // being touched.
    bool AnyInput() const override { return state != State::None; }
    Engine::Vector2 TouchPosition() const override { return touchPosition; }
    Engine::Vector2 TouchDeltaPosition() const override;
    Engine::Vector2 TouchTotalDeltaPosition() const override;
    Engine::Vector2 SwipeDirection() const override { return swipeDirection; }
    // Virtual, like SwipeDistance, so a device class can replace the default by overriding it.
    virtual float SwipeTime() const { return 0.2f; }
    virtual float SwipeDistance() const { return 0.7f; }

    virtual bool InputDown() = 0;
    virtual bool Input() = 0;
    virtual bool InputUp() = 0;
    virtual Engine::Vector2 GetTouchPosition() = 0;
    InputMode GetInputMode() const override { return InputMode::MotionController; }

    /// The per-frame step; deltaTime is the frame's scaled time.
    void Tick(float deltaTime);

protected:
    bool HasMoved() const;

    MotionControllerInputCode inputCode = MotionControllerInputCode::None;
    State state = State::None;
    Engine::Vector2 touchPosition{0.0f};
    Engine::Vector2 preTouchPosition{0.0f};
    Engine::Vector2 pressedPosition{0.0f};
    float elapsedTime = 0.0f;
    Engine::Vector2 swipeDirection{0.0f};
};

} // namespace ZUNT::VR
