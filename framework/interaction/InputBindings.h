#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/interaction/AxisBinding.h"
#include "framework/interaction/ButtonBinding.h"
#include "framework/interaction/TouchpadBinding.h"

namespace ZUNT::VR {

class MotionController;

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

    /// Binds the standard bindings to the hub's right controller (InputManager::Instance()->motionControl).
    InputBindings();
    /// Binds the standard bindings to the given controller (none binds nothing, with the null-button errors).
    explicit InputBindings(MotionController* right);

    /// Steps the standard bindings, then every custom one in map order.
    void Tick();
    /// Adds a scene's custom bindings; a name already held is refused with an error (the first wins).
    void SetCustomBindings(const ButtonBindingMap* customButtonBindings, const AxisBindingMap* customAxisBindings);
    void ClearCustomBindings();
    /// The custom binding of that name, or null.
    std::shared_ptr<ButtonBinding> CustomButton(std::string_view name) const;
    std::shared_ptr<AxisBinding> CustomAxis(std::string_view name) const;

private:
    void Bind(MotionController* right);
};

} // namespace ZUNT::VR
