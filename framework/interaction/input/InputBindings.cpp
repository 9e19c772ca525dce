/*
 * Connects the standard logical controls to one controller's inputs and manages the scene's named
 * bindings beside them. Construction binds the standard set once, Tick advances the button and
 * axis bindings, and the lookups return custom bindings by name. Custom entries accumulate until
 * they are cleared.
 */
#include "framework/interaction/input/InputBindings.h"

#include "framework/core/Debug.h"
#include "framework/interaction/input/InputManager.h"

namespace ZUNT::VR {

InputBindings::InputBindings() {
    InputManager* hub = InputManager::Instance();
    // Without a hub the inputs are all null: the four button Adds in Bind each log an error, while
    // the axis Add returns silently.
    Bind(hub ? hub->RightControllerInputs() : StandardInputs{});
}

InputBindings::InputBindings(const StandardInputs& right) { Bind(right); }

// One device button may drive several logical ones: a press of applicationMenu reaches both
// cancelButton and menuButton, and touchpadButton reaches both confirmButton and
// rightConfirmButton.
void InputBindings::Bind(const StandardInputs& right) {
    touchpad.Add(right.touchpad);
    directionalAxis.Add(right.axis);
    confirmButton.Add(right.touchpadButton);
    cancelButton.Add(right.applicationMenu);
    menuButton.Add(right.applicationMenu);
    rightConfirmButton.Add(right.touchpadButton);
}

void InputBindings::Tick() {
    confirmButton.Tick();
    rightConfirmButton.Tick();
    leftConfirmButton.Tick();
    cancelButton.Tick();
    menuButton.Tick();
    directionalAxis.Tick();
    // Copies of the handles: a binding's Tick reaches device code, which must
    // not be able to pull an entry out from under the loop.
    const ButtonBindingMap buttonsNow = customButtonBindings;
    for (const auto& [name, binding] : buttonsNow)
        if (binding) binding->Tick();
    const AxisBindingMap axesNow = customAxisBindings;
    for (const auto& [name, binding] : axesNow)
        if (binding) binding->Tick();
}

namespace {
template <class Map>
bool Holds(const Map& map, const std::string& name) {
    for (const auto& entry : map)
        if (entry.first == name) return true;
    return false;
}
} // namespace

// Either pointer may be null, which leaves that map unchanged. New entries join those already
// held, so an earlier scene's names stay taken until ClearCustomBindings runs.
void InputBindings::SetCustomBindings(const ButtonBindingMap* buttons, const AxisBindingMap* axes) {
    if (buttons) {
        for (const auto& entry : *buttons) {
            // Checks the growing map, so a name repeated within the incoming list is caught as
            // well.
            if (Holds(customButtonBindings, entry.first)) {
                DEBUG_LOG_ERROR("Duplicate CustonButtonBinding name was found: {0}", entry.first);
                continue;
            }
            customButtonBindings.push_back(entry);
        }
    }
    if (axes) {
        for (const auto& entry : *axes) {
            if (Holds(customAxisBindings, entry.first)) {
                DEBUG_LOG_ERROR("Duplicate CustonAxisBinding name was found: {0}", entry.first);
                continue;
            }
            customAxisBindings.push_back(entry);
        }
    }
}

void InputBindings::ClearCustomBindings() {
    customButtonBindings.clear();
    customAxisBindings.clear();
}

// The caller shares ownership, so the binding survives ClearCustomBindings, but Tick no longer
// steps it and its state stops changing.
std::shared_ptr<ButtonBinding> InputBindings::CustomButton(std::string_view name) const {
    for (const auto& entry : customButtonBindings)
        if (entry.first == name) return entry.second;
    return nullptr;
}

std::shared_ptr<AxisBinding> InputBindings::CustomAxis(std::string_view name) const {
    for (const auto& entry : customAxisBindings)
        if (entry.first == name) return entry.second;
    return nullptr;
}

} // namespace ZUNT::VR
