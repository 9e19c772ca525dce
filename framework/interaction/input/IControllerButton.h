#pragma once

#include "framework/interaction/input/InputMode.h"

namespace ZUNT::VR {

/// The device side of a ButtonBinding: one button of a controller, the keyboard
/// or the gamepad, stepped by its device once per frame. Device inputs are held
/// in std::shared_ptr by their device; bindings keep only weak references, so an
/// input whose device is gone simply stops counting.
class IControllerButton {
public:
    virtual ~IControllerButton() = default;

    /// The mode in which this button counts (MotionController or Gamepad).
    virtual InputMode GetInputMode() const = 0;
    /// Went down this frame.
    virtual bool Pressed() const = 0;
    /// Stays down after the frame of its press.
    virtual bool Holding() const = 0;
    /// Came up this frame.
    virtual bool Released() const = 0;
    /// Has been held at least secs since its press.
    virtual bool HeldFor(float secs) const = 0;
};

} // namespace ZUNT::VR
