#pragma once

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/input/TouchpadBinding.h"

namespace ZUNT::VR::Morv {

/// The input hub's touchpad binding, or null while the hub or its bindings do
/// not exist yet (a list shown before input is set up simply reads no touch).
inline const TouchpadBinding* CurrentTouchpad() {
    if (!InputManager::HasInstance()) return nullptr;
    const InputManager* hub = InputManager::Instance();
    return hub && hub->inputBindings ? &hub->inputBindings->touchpad : nullptr;
}

} // namespace ZUNT::VR::Morv
