#pragma once

#include <memory>
#include <vector>

#include "framework/interaction/input/IControllerTouchpad.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A logical touchpad. It keeps no state: every query is answered from the
/// bound touchpads of the hub's current input mode when it is read.
class TouchpadBinding {
public:
    std::vector<std::weak_ptr<IControllerTouchpad>> touchpads;

    /// Binds a touchpad; a null or already bound one is ignored.
    void Add(const std::shared_ptr<IControllerTouchpad>& touchpad);

    bool GetPressed() const;
    bool GetHolding() const;
    bool GetReleased() const;
    bool GetSwiped() const;
    bool GetSwipeLimbo() const;
    bool GetAnyInput() const;
    /// Swiped, mostly to the right (an exact diagonal counts as horizontal).
    bool GetSwipedRight() const;
    /// Swiped, mostly to the left (an exact diagonal counts as horizontal).
    bool GetSwipedLeft() const;
    Engine::Vector2 GetTouchPosition() const;
    Engine::Vector2 GetTouchDeltaPosition() const;
    Engine::Vector2 GetTouchTotalDeltaPosition() const;
    Engine::Vector2 GetSwipeDirection() const;

    bool Pressed() const { return GetPressed(); }
    bool Holding() const { return GetHolding(); }
    bool Released() const { return GetReleased(); }
    bool Swiped() const { return GetSwiped(); }
    bool SwipeLimbo() const { return GetSwipeLimbo(); }
    bool AnyInput() const { return GetAnyInput(); }
    bool SwipedRight() const { return GetSwipedRight(); }
    bool SwipedLeft() const { return GetSwipedLeft(); }
    Engine::Vector2 TouchPosition() const { return GetTouchPosition(); }
    Engine::Vector2 TouchDeltaPosition() const { return GetTouchDeltaPosition(); }
    Engine::Vector2 TouchTotalDeltaPosition() const { return GetTouchTotalDeltaPosition(); }
    Engine::Vector2 SwipeDirection() const { return GetSwipeDirection(); }

private:
    /// The first bound, live touchpad of the hub's mode, or null.
    std::shared_ptr<IControllerTouchpad> FirstOfCurrentMode() const;
};

} // namespace ZUNT::VR
