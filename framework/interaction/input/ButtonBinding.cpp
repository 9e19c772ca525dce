/*
 * Combines device buttons into one logical button. The private queries ask whether some live
 * button of the current input mode reports a press, hold or release, and Tick turns the three
 * answers into a single state.
 */
#include "framework/interaction/input/ButtonBinding.h"

#include "framework/core/Debug.h"
#include "framework/interaction/input/CurrentModeDevices.h"

namespace ZUNT::VR {

namespace {

template <class Query>
bool AnyOfCurrentMode(const std::optional<std::vector<std::weak_ptr<IControllerButton>>>& buttons, Query query) {
    return buttons && detail::AnyOfCurrentMode(*buttons, query);
}

} // namespace

void ButtonBinding::Add(const std::shared_ptr<IControllerButton>& button) {
    if (!buttons) buttons.emplace();
    if (!button) {
        DEBUG_LOG_ERROR("Null button was added to ButtonBinding; ignoring!");
        return;
    }
    // An expired entry locks to null and so cannot match the button, which is known to be non-null
    // here.
    for (const auto& held : *buttons)
        if (held.lock() == button) return;
    buttons->push_back(button);
}

bool ButtonBinding::ButtonPressed() const {
    return AnyOfCurrentMode(buttons, [](const IControllerButton& b) { return b.Pressed(); });
}

bool ButtonBinding::ButtonHolding() const {
    return AnyOfCurrentMode(buttons, [](const IControllerButton& b) { return b.Holding(); });
}

bool ButtonBinding::ButtonReleased() const {
    return AnyOfCurrentMode(buttons, [](const IControllerButton& b) { return b.Released(); });
}

bool ButtonBinding::HeldFor(float secs) const {
    return AnyOfCurrentMode(buttons, [secs](const IControllerButton& b) { return b.HeldFor(secs); });
}

void ButtonBinding::Tick() {
    if (!buttons) {
        state = State::None;
        return;
    }
    const bool pressed = ButtonPressed();
    const bool holding = ButtonHolding();
    const bool released = ButtonReleased();
    // Silence resets the state from anywhere, so a mode change during a hold can end it without
    // passing through Released.
    if (!pressed && !holding && !released) {
        state = State::None;
        return;
    }
    switch (state) {
    case State::None:
        // A hold alone does not start a press: a button already down when its mode becomes current
        // stays None here.
        if (pressed) state = State::Pressed;
        break;
    case State::Pressed:
        // A release counts only when no other button is down. If one button comes up while a
        // second is held, the binding moves to Holding instead.
        if (released && !pressed && !holding) state = State::Released;
        else if (holding) state = State::Holding;
        break;
    case State::Holding:
        if (released && !pressed && !holding) state = State::Released;
        break;
    // Released lasts a single Tick, whatever the devices report next.
    case State::Released:
        state = State::None;
        break;
    }
}

} // namespace ZUNT::VR
