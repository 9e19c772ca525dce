#pragma once

// What the logical bindings share: a bound device input counts only while
// its mode is the hub's input mode.

#include <memory>
#include <vector>

#include "framework/interaction/input/InputMode.h"

namespace ZUNT::VR::detail {

/// The hub's input mode (the hub is made if needed); with no running world
/// it is SwitchBuffer, in which no device input counts.
InputMode CurrentBindingMode();

/// The first bound device of the current input mode for which query holds;
/// null when none does (and, without asking the hub, when none is bound).
template <class Device, class Query>
std::shared_ptr<Device> FirstOfCurrentMode(const std::vector<std::weak_ptr<Device>>& devices, Query query) {
    if (devices.empty()) return nullptr;
    const InputMode mode = CurrentBindingMode();
    for (const auto& weak : devices) {
        std::shared_ptr<Device> device = weak.lock();
        if (device && device->GetInputMode() == mode && query(*device)) return device;
    }
    return nullptr;
}

template <class Device, class Query>
bool AnyOfCurrentMode(const std::vector<std::weak_ptr<Device>>& devices, Query query) {
    return FirstOfCurrentMode(devices, query) != nullptr;
}

} // namespace ZUNT::VR::detail
