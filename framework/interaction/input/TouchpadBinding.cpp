/*
 * Merges the bound touchpads of the current input mode into one logical pad. Flag queries hand a
 * predicate to AnyOfCurrentMode, while positions and directions come from the single pad that
 * FirstOfCurrentMode returns. Pads are held weakly, so a binding does not keep a device alive, and
 * the order of the Add calls decides which pad comes first.
 */
#include "framework/interaction/input/TouchpadBinding.h"

#include <cmath>

#include "framework/interaction/input/CurrentModeDevices.h"

namespace ZUNT::VR {

using detail::AnyOfCurrentMode;

void TouchpadBinding::Add(const std::shared_ptr<IControllerTouchpad>& touchpad) {
    if (!touchpad) return;
    // An expired entry locks to null and cannot equal the non-null argument, so it never blocks a
    // new binding.
    for (const auto& held : touchpads)
        if (held.lock() == touchpad) return;
    touchpads.push_back(touchpad);
}

std::shared_ptr<IControllerTouchpad> TouchpadBinding::FirstOfCurrentMode() const {
    return detail::FirstOfCurrentMode(touchpads, [](const IControllerTouchpad&) { return true; });
}

bool TouchpadBinding::GetPressed() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.Pressed(); });
}
bool TouchpadBinding::GetHolding() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.Holding(); });
}
bool TouchpadBinding::GetReleased() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.Released(); });
}
bool TouchpadBinding::GetSwiped() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.Swiped(); });
}
bool TouchpadBinding::GetSwipeLimbo() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.SwipeLimbo(); });
}
bool TouchpadBinding::GetAnyInput() const {
    return AnyOfCurrentMode(touchpads, [](const IControllerTouchpad& t) { return t.AnyInput(); });
}

bool TouchpadBinding::GetSwipedRight() const {
    if (!GetSwiped()) return false;
    const Engine::Vector2 d = GetSwipeDirection();
    // The strict test on x rejects a zero direction. For example, (0.5, -0.5) counts as right,
    // while (0.3, 0.6) is mostly vertical and does not.
    return d.x > 0.0f && std::fabs(d.x) >= std::fabs(d.y);
}

bool TouchpadBinding::GetSwipedLeft() const {
    if (!GetSwiped()) return false;
    const Engine::Vector2 d = GetSwipeDirection();
    return d.x < 0.0f && std::fabs(d.x) >= std::fabs(d.y);
}

Engine::Vector2 TouchpadBinding::GetTouchPosition() const {
    // Without a live pad in the current mode the result is zero, which reads the same as a touch
    // at the origin.
    const auto pad = FirstOfCurrentMode();
    return pad ? pad->TouchPosition() : Engine::Vector2{0.0f};
}
Engine::Vector2 TouchpadBinding::GetTouchDeltaPosition() const {
    const auto pad = FirstOfCurrentMode();
    return pad ? pad->TouchDeltaPosition() : Engine::Vector2{0.0f};
}
Engine::Vector2 TouchpadBinding::GetTouchTotalDeltaPosition() const {
    const auto pad = FirstOfCurrentMode();
    return pad ? pad->TouchTotalDeltaPosition() : Engine::Vector2{0.0f};
}
Engine::Vector2 TouchpadBinding::GetSwipeDirection() const {
    const auto pad = FirstOfCurrentMode();
    return pad ? pad->SwipeDirection() : Engine::Vector2{0.0f};
}

} // namespace ZUNT::VR
