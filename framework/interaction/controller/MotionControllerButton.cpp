#include "framework/interaction/controller/MotionControllerButton.h"

namespace ZUNT::VR {

void MotionControllerButton::Tick(float unscaledDeltaTime) {
    if (InputDown()) {
        state = State::Pressed;
        secsElapsed = 0.0f;
    } else if (Input()) {
        secsElapsed += unscaledDeltaTime;
        // A button found held without its press edge stays None.
        if (state == State::Pressed) state = State::Holding;
    } else if (InputUp()) {
        if (state == State::Pressed || state == State::Holding) state = State::Released;
    } else if (state != State::None) {
        state = State::None;
    }
    force = GetForce();
}

} // namespace ZUNT::VR
