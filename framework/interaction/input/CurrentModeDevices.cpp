/*
 * Reads the mode from the hub on each call, so a mode change affects the next query.
 */
#include "framework/interaction/input/CurrentModeDevices.h"

#include "framework/interaction/input/InputManager.h"

namespace ZUNT::VR::detail {

InputMode CurrentBindingMode() {
    InputManager* hub = InputManager::Instance();
    return hub ? hub->GetInputMode() : InputMode::SwitchBuffer;
}

} // namespace ZUNT::VR::detail
