#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/interaction/input/ButtonBinding.h"
#include "framework/interaction/input/IControllerAxis.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR {

/// A logical two-dimensional axis with four logical direction buttons.
class AxisBinding {
public:
    /// Absent until the first accepted Add.
    std::optional<std::vector<std::weak_ptr<IControllerAxis>>> axes;
    /// Direction buttons, created by the first accepted Add; null before.
    std::shared_ptr<ButtonBinding> left, right, up, down;
    /// The value of the last Tick.
    Engine::Vector2 axis{0.0f};

    /// Binds a device axis and its four direction buttons; a null axis is ignored.
    void Add(const std::shared_ptr<IControllerAxis>& axis);
    /// Reads the axes (in any input mode), then steps the four direction bindings.
    void Tick();

    Engine::Vector2 Axis() const { return axis; }
    /// The direction bindings; null while no axis was added.
    const std::shared_ptr<ButtonBinding>& Left() const { return left; }
    const std::shared_ptr<ButtonBinding>& Right() const { return right; }
    const std::shared_ptr<ButtonBinding>& Up() const { return up; }
    const std::shared_ptr<ButtonBinding>& Down() const { return down; }
};

} // namespace ZUNT::VR
