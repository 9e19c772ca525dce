#pragma once

#include <memory>

#include "framework/interaction/input/IControllerButton.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// The device side of an AxisBinding: a two-dimensional axis with its four
/// direction buttons (held by the device in std::shared_ptr).
class IControllerAxis {
public:
    virtual ~IControllerAxis() = default;

    virtual Engine::Vector2 Axis() const = 0;
    virtual std::shared_ptr<IControllerButton> Left() const = 0;
    virtual std::shared_ptr<IControllerButton> Right() const = 0;
    virtual std::shared_ptr<IControllerButton> Up() const = 0;
    virtual std::shared_ptr<IControllerButton> Down() const = 0;
};

} // namespace ZUNT::VR
