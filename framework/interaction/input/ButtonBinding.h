#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/interaction/input/IControllerButton.h"

namespace ZUNT::VR {

/// One logical button ("confirm", "cancel", ...) over any number of device
/// buttons. Its state steps once per frame in Tick, counting a device button
/// only while that button's mode is the hub's input mode.
class ButtonBinding {
public:
    enum class State { None = 0, Pressed = 1, Holding = 2, Released = 3 };

    State state = State::None;
    /// Absent until the first Add (even a refused one). Weak: the device owns its buttons.
    std::optional<std::vector<std::weak_ptr<IControllerButton>>> buttons;

    /// Binds a device button; a null one is refused with an error, a bound one is kept once.
    void Add(const std::shared_ptr<IControllerButton>& button);
    /// Steps the state machine from this frame's device states.
    void Tick();

    bool Pressed() const { return state == State::Pressed; }
    bool Holding() const { return state == State::Holding; }
    bool Released() const { return state == State::Released; }
    State GetState() const { return state; }
    /// Some bound button of the current mode has been held at least secs (the binding's own state is not consulted).
    bool HeldFor(float secs) const;

private:
    bool ButtonPressed() const;
    bool ButtonHolding() const;
    bool ButtonReleased() const;
};

} // namespace ZUNT::VR
