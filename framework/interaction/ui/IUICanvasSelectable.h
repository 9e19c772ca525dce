#pragma once

#include "framework/interaction/ui/UI3DSelectable.h"

namespace ZUNT::VR {

/// What canvas windows and the pointer input module see of a canvas control.
class IUICanvasSelectable {
public:
    virtual ~IUICanvasSelectable() = default;

    /// Applies a window's pointing and hovering settings.
    virtual void SetAllowedInput(bool allowPointing, bool allowHovering) = 0;
    /// Applies a window's submit setting.
    virtual void SetSubmitControl(UIMotionControllerSubmitControl submitOn) = 0;
    virtual bool AllowHovering() const = 0;
    virtual bool AllowPointing() const = 0;
    virtual UIMotionControllerSubmitControl MotionControllerSubmitOn() const = 0;
};

} // namespace ZUNT::VR
