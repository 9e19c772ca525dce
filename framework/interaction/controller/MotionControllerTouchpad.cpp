/*
 * Turns raw touch input into a press, hold, swipe and release state, stepped by Tick. The
 * positions Tick stores feed the two delta methods.
 */
#include "framework/interaction/controller/MotionControllerTouchpad.h"

#include <glm/geometric.hpp>

namespace ZUNT::VR {

// The press frame is left out because its previous position dates from before the touch, and the
// delta would jump.
bool MotionControllerTouchpad::HasMoved() const {
    return state != State::None && state != State::Pressed;
}

Engine::Vector2 MotionControllerTouchpad::TouchDeltaPosition() const {
    return HasMoved() ? touchPosition - preTouchPosition : Engine::Vector2{0.0f};
}

Engine::Vector2 MotionControllerTouchpad::TouchTotalDeltaPosition() const {
    return HasMoved() ? touchPosition - pressedPosition : Engine::Vector2{0.0f};
}

void MotionControllerTouchpad::Tick(float deltaTime) {
    // Kept before the new read, or the frame delta would be zero.
    preTouchPosition = touchPosition;
    touchPosition = GetTouchPosition();
    if (InputDown()) {
        state = State::Pressed;
        pressedPosition = touchPosition;
        elapsedTime = 0.0f;
        return;
    }
    if (Input()) {
        elapsedTime += deltaTime;
        // Pressed and Swiped last one frame each. With a swipe time of 0.3 and distance of 0.5,
        // moving (0.6, 0) within 0.2 seconds gives direction (1, 0); at 0.3 seconds it stays
        // Holding.
        switch (state) {
        case State::Swiped: state = State::SwipeLimbo; break;
        case State::Holding: {
            const Engine::Vector2 moved = touchPosition - pressedPosition;
            const float distance = glm::length(moved);
            // distance > 0 guards the direction against a zero swipe distance.
            if (elapsedTime < SwipeTime() && distance >= SwipeDistance() && distance > 0.0f) {
                state = State::Swiped;
                swipeDirection = moved / distance;
            }
            break;
        }
        case State::Pressed: state = State::Holding; break;
        default: break;
        }
        return;
    }
    // A release state falls back to None on the next idle frame.
    if (InputUp()) {
        if (state == State::Swiped || state == State::SwipeLimbo) state = State::SwipeReleased;
        else if (state == State::Pressed || state == State::Holding) state = State::Released;
    } else if (state != State::None) {
        state = State::None;
    }
}

} // namespace ZUNT::VR
