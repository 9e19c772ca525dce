#pragma once

#include "framework/interaction/input/IControllerAxis.h"
#include "framework/interaction/controller/MotionControllerInputCode.h"

namespace ZUNT::VR {

/// A two-dimensional axis of a controller with its four direction buttons; no state of its own.
class MotionControllerAxis : public IControllerAxis {
public:
    MotionControllerAxis() = default;
    explicit MotionControllerAxis(MotionControllerInputCode inputCode) : inputCode(inputCode) {}

    void SetInputCode(MotionControllerInputCode code) { inputCode = code; }
    MotionControllerInputCode InputCode() const { return inputCode; }

protected:
    MotionControllerInputCode inputCode = MotionControllerInputCode::None;
};

} // namespace ZUNT::VR
