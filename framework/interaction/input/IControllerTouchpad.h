#pragma once

#include "framework/interaction/input/InputMode.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// The device side of a TouchpadBinding: one touch surface, stepped by its
/// device once per frame (held by the device in std::shared_ptr).
class IControllerTouchpad {
public:
    virtual ~IControllerTouchpad() = default;

    virtual InputMode GetInputMode() const = 0;
    virtual bool Pressed() const = 0;
    virtual bool Holding() const = 0;
    virtual bool Released() const = 0;
    virtual bool Swiped() const = 0;
    virtual bool SwipeLimbo() const = 0;
    virtual bool AnyInput() const = 0;
    virtual Engine::Vector2 TouchPosition() const = 0;
    virtual Engine::Vector2 TouchDeltaPosition() const = 0;
    virtual Engine::Vector2 TouchTotalDeltaPosition() const = 0;
    virtual Engine::Vector2 SwipeDirection() const = 0;
};

} // namespace ZUNT::VR
