#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/interaction/input/AxisBinding.h"
#include "framework/interaction/input/ButtonBinding.h"
#include "framework/interaction/input/TouchpadBinding.h"

namespace ZUNT::VR {

/// The logical bindings every subsystem reads: the standard ones, all on the
/// right controller, and the current scene's named custom bindings.
class InputBindings {
public:
    /// Name-to-binding maps, kept in insertion order.
    using ButtonBindingMap = std::vector<std::pair<std::string, std::shared_ptr<ButtonBinding>>>;
    using AxisBindingMap = std::vector<std::pair<std::string, std::shared_ptr<AxisBinding>>>;

    ButtonBinding confirmButton;
    ButtonBinding rightConfirmButton;
    /// Bound to nothing: it never leaves None.
    ButtonBinding leftConfirmButton;
    ButtonBinding cancelButton;
    ButtonBinding menuButton;
    AxisBinding directionalAxis;
    TouchpadBinding touchpad;
    ButtonBindingMap customButtonBindings;
    AxisBindingMap customAxisBindings;

    /// The inputs of one controller that the standard bindings use; any may be null.
    struct StandardInputs {
        std::shared_ptr<IControllerButton> touchpadButton;   // Touchpad1
        std::shared_ptr<IControllerButton> applicationMenu;  // ApplicationMenu
        std::shared_ptr<IControllerAxis> axis;                // Axis
        std::shared_ptr<IControllerTouchpad> touchpad;        // Touchpad1
    };

    /// Binds the standard bindings to the hub's right controller.
    InputBindings();
    /// Binds the standard bindings to these inputs; a missing button logs the null-button error.
    explicit InputBindings(const StandardInputs& right);

    /// Steps the standard bindings, then every custom one in map order.
    void Tick();
    /// Adds a scene's custom bindings; a name already held is refused with an error (the first wins).
    void SetCustomBindings(const ButtonBindingMap* customButtonBindings, const AxisBindingMap* customAxisBindings);
    void ClearCustomBindings();
    /// The custom binding of that name, or null.
    std::shared_ptr<ButtonBinding> CustomButton(std::string_view name) const;
    std::shared_ptr<AxisBinding> CustomAxis(std::string_view name) const;

private:
    void Bind(const StandardInputs& right);
};

} // namespace ZUNT::VR
