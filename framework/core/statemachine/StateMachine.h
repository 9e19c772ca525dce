#pragma once

#include <type_traits>

#include "framework/core/Debug.h"
#include "framework/core/statemachine/State.h"

namespace ZUNT::VR {

/// A plain state machine; the states belong to the concrete machine, which
/// typically maps its own state enumeration to them.
template <class TState, class TOwner>
class StateMachine {
    static_assert(std::is_base_of_v<State<TOwner>, TState>, "machine states derive from State<TOwner>");

public:
    virtual ~StateMachine() = default;

    /// The current state; null before the first change.
    TState* CurrentState() const { return currentState; }

    /// Exits the current state (which CurrentState still answers meanwhile),
    /// makes nextState current and enters it. Changing to the current state
    /// exits and enters it again; a change made from inside Enter takes
    /// effect at once.
    void ChangeState(TState* nextState) {
        if (!nextState) {
            DEBUG_LOG_ERROR("Cannot change to a missing state");
            return;
        }
        if (currentState) currentState->Exit();
        currentState = nextState;
        nextState->Enter();
    }

protected:
    TState* currentState = nullptr;
};

} // namespace ZUNT::VR
