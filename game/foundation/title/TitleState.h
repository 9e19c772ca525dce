#pragma once

#include <functional>

#include "framework/core/statemachine/State.h"
#include "game/foundation/title/TitleManager.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class TitleStateMachine;

/// The base of the title's states, owned by the title machine.
class TitleState : public ZUNT::VR::State<TitleStateMachine> {
public:
    explicit TitleState(TitleStateMachine& machine);

    /// The per-frame step while current; nothing by default.
    virtual void Tick() {}

protected:
    /// Looked up when the state is made.
    Engine::Ref<TitleManager> titleManager;

    /// A window callback that runs the state's handler only while this state's
    /// machine is still the title manager's (a later scene or a new machine
    /// drops it).
    template <class S>
    std::function<void()> Bind(void (S::*handler)()) {
        Engine::Ref<TitleManager> manager = titleManager;
        const TitleStateMachine* machine = &owner;
        S* self = static_cast<S*>(this);
        return [manager, machine, self, handler] {
            TitleManager* m = manager.Get();
            if (m && m->StateMachine() == machine) (self->*handler)();
        };
    }
};

} // namespace ZUNT::VR::Morv
