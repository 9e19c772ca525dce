/*
 * Builds named button bindings from a scene component's declared entries and offers them to the
 * input hub. The first frame starts a routine that waits for the hub and registers this component
 * once. CreateButtonBindings then resolves each declared code to a device button through
 * InputDevices.
 */
#include "framework/interaction/input/CustomInputBindings.h"

#include <string>

#include "framework/core/Debug.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"

namespace ZUNT::VR {

void CustomInputBindings::OnFirstFrame() { StartRoutine(RegisterWhenReady()); }

Engine::Routine CustomInputBindings::RegisterWhenReady() {
    while (true) {
        // Fetched again on each pass, because the hub may not exist yet when the routine starts.
        InputManager* hub = InputManager::Instance();
        if (hub && hub->initialized) {
            hub->RegisterCustomInputBindings(*this);
            co_return;
        }
        // Yields until the next frame; without it the loop would never give the hub a chance to
        // initialise.
        co_await Engine::NextFrame();
    }
}

void CustomInputBindings::CreateButtonBindings(InputBindings::ButtonBindingMap& customButtonBindings) {
    InputManager* hub = InputManager::Instance();
    MotionControllerContainer* container = hub ? hub->motionControl.Get() : nullptr;
    MotionController* left = InputDevices::Left(container);
    MotionController* right = InputDevices::Right(container);
    KeyboardContainer* keys = hub ? hub->keyboard.Get() : nullptr;
    auto buttonOf = InputDevices::Button;

    for (const Button& entry : buttons) {
        auto binding = std::make_shared<ButtonBinding>();
        for (const auto& spec : entry.motionControllerInputCodes) {
            // The error does not skip the entry: the lookup below still runs, and a null result is
            // refused by Add.
            if (static_cast<int>(spec.code) == 0)  // MotionControllerInputCode::None
                DEBUG_LOG_ERROR("Attempting to add MotionControllerInputCode.None to CustomInputBinding! {0}", entry.name);
            using Hand = Button::MotionControllerInputCodeSpec::Hand;
            switch (spec.hand) {
            case Hand::Right: binding->Add(buttonOf(right, spec.code)); break;
            case Hand::Left: binding->Add(buttonOf(left, spec.code)); break;
            case Hand::Both:
                // Each hand is added separately, so if one controller is missing Add logs an error
                // for it and the other still works.
                binding->Add(buttonOf(left, spec.code));
                binding->Add(buttonOf(right, spec.code));
                break;
            }
        }
        for (Platform::KeyCode key : entry.keyboardCodes) binding->Add(InputDevices::KeyboardButton(keys, key));
        // Stored even when no device was bound, so the name can still be found. Repeated names are
        // not checked here; InputBindings::SetCustomBindings refuses them.
        customButtonBindings.emplace_back(entry.name, std::move(binding));
    }
}

// Adds no axes by default; a subclass can override it to supply some.
void CustomInputBindings::CreateAxisBindings(InputBindings::AxisBindingMap&) {}

} // namespace ZUNT::VR
