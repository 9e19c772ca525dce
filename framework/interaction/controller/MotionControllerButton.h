#pragma once

#include "framework/interaction/input/IControllerButton.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"

namespace Engine {
class World;
}

namespace ZUNT::VR {

/// One button of a controller: the device kind supplies the raw edges, this
/// base turns them into a one-frame Pressed, Holding, a one-frame Released and
/// the hold time. Stepped once per frame by its controller.
class MotionControllerButton : public IControllerButton {
public:
    enum class State { None = 0, Pressed = 1, Holding = 2, Released = 3 };

    MotionControllerButton() = default;
    explicit MotionControllerButton(MotionControllerInputCode inputCode) : inputCode(inputCode) {}

    void SetInputCode(MotionControllerInputCode code) { inputCode = code; }
    MotionControllerInputCode InputCode() const { return inputCode; }
    float Force() const { return force; }
    State GetState() const { return state; }
    float SecsElapsed() const { return secsElapsed; }

    bool HeldFor(float secs) const override { return Holding() && secs <= secsElapsed; }
    bool Pressed() const override { return state == State::Pressed; }
    bool Holding() const override { return state == State::Holding; }
    bool Released() const override { return state == State::Released; }

    virtual bool InputDown() = 0;
    virtual bool Input() = 0;
    virtual bool InputUp() = 0;

    /// The per-frame step; unscaledDeltaTime is the frame's unscaled time.
    virtual void Tick(float unscaledDeltaTime);
    virtual float GetForce() { return 0.0f; }
    InputMode GetInputMode() const override { return InputMode::MotionController; }

protected:
    MotionControllerInputCode inputCode = MotionControllerInputCode::None;
    State state = State::None;
    float secsElapsed = 0.0f;
    float force = 0.0f;
};

} // namespace ZUNT::VR
