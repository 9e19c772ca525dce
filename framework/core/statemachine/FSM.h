#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/Debug.h"
#include "framework/core/statemachine/FSMState.h"
#include "framework/core/TypeName.h"
#include "platform/engine/Component.h"
#include "platform/engine/Message.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

/// A component machine whose states are TState components on its own object
/// and the objects below it, collected when the machine is created. Build the
/// machine's object with its state children before it becomes active (or add
/// the machine last), as the states are gathered in its OnCreate.
template <class TState, class TMachine>
class FSM : public Engine::Component {
    static_assert(std::is_base_of_v<FSMState<TMachine>, TState>, "machine states derive from FSMState<TMachine>");

public:
    /// The state Reset enters (scene data, or SetDefaultState).
    Engine::Ref<TState> defaultState;
    /// Start automatically before the first frame (scene data).
    bool playOnStart = false;

    TState* PreviousState() const { return previousState.Get(); }
    TState* CurrentState() const { return currentState.Get(); }
    /// Every state found at creation, inactive ones included, in hierarchy order.
    const std::vector<Engine::Ref<TState>>& States() const { return states; }

    void StartFSM() {
        Reset();
        DEBUG_LOG_INFO("Starting FSM: {0}", Name());
    }

    /// Disables the previous and current states without running their Exit.
    void StopFSM() {
        DisableAndClear();
        DEBUG_LOG_INFO("Stopping FSM: {0}", Name());
    }

    void Reset() {
        DisableAndClear();
        ChangeState(defaultState.Get());
    }

    /// Exits and disables the current state, then enters and enables the next
    /// one (its Enter runs while it is still disabled). A change asked for from
    /// inside an Enter or Exit waits until the change under way is complete, then
    /// runs in the order asked.
    void ChangeState(TState* state) {
        if (!state) {
            DEBUG_LOG_ERROR("There is no state to change to! {0}", Name());
            return;
        }
        queuedStates.emplace_back(state);
        if (changing) return;
        changing = true;
        int changes = 0;
        while (!queuedStates.empty()) {
            Engine::Ref<TState> next = queuedStates.front();
            queuedStates.erase(queuedStates.begin());
            // States that keep asking for one another from their Enter would never let the frame go on.
            if (++changes > MAX_CHAINED_CHANGES) {
                DEBUG_LOG_ERROR("States keep changing from inside Enter; the remaining changes are dropped! {0}", Name());
                queuedStates.clear();
                break;
            }
            if (TState* target = next.Get()) Apply(target);
        }
        changing = false;
    }

    void ChangeState(std::string_view stateName) {
        if (TState* state = Lookup(stateName)) ChangeState(state);
        else DEBUG_LOG_ERROR("State {0} doesn't exist; cannot change state! {1}", stateName, Name());
    }

    void SetDefaultState(TState* state) { defaultState = state; }

    void SetDefaultState(std::string_view stateName) {
        if (TState* state = Lookup(stateName)) defaultState = state;
        else DEBUG_LOG_ERROR("State {0} doesn't exist; cannot set to default state! {1}", stateName, Name());
    }

    /// The registered state of that name, or null (with an error).
    TState* GetState(std::string_view stateName) const {
        TState* state = Lookup(stateName);
        if (!state) DEBUG_LOG_ERROR("State {0} doesn't exist; cannot get state! {1}", stateName, Name());
        return state;
    }

    /// Sends a named message to the current state's object; an unhandled message is an error.
    void SendMessageToCurrentState(std::string_view message, const Engine::MessageArg& arg = {}) {
        TState* state = currentState.Get();
        if (!state) return;
        if (!state->Owner().SendMessage(message, arg))
            GetWorld().console.LogError("SendMessage " + std::string(message) + " has no receiver!");
    }

    /// Sends a named message to every state's object in order; objects without a receiver are skipped.
    void SendMessageToAllStates(std::string_view message, const Engine::MessageArg& arg = {}) {
        const auto snapshot = states;
        for (const auto& state : snapshot)
            if (TState* s = state.Get()) s->Owner().SendMessage(message, arg);
    }

protected:
    void OnCreate() override {
        for (TState* state : Owner().template GetComponentsInChildren<TState>(true)) states.emplace_back(state);
        if (states.empty()) DEBUG_LOG_ERROR("No states were found! {0}", Name());
        for (const auto& ref : states) {
            TState* state = ref.Get();
            if (stateDic.contains(state->StateName())) {
                DEBUG_LOG_ERROR("Duplicate state name {0} found! {1} : {2}", state->StateName(),
                                TypeName::Qualified(typeid(*state)), Name());
            } else if (state->StateName().empty()) {
                DEBUG_LOG_ERROR("Blank state name found! {0} : {1}", TypeName::Simple(typeid(*state)), Name());
            } else {
                state->RegisterFSM(static_cast<TMachine*>(this));
                stateDic.emplace(state->StateName(), ref);
            }
        }
        if (!defaultState) DEBUG_LOG_ERROR("Default state has not been specified! {0}", Name());
    }

    void OnFirstFrame() override {
        if (playOnStart) StartFSM();
    }

private:
    static constexpr int MAX_CHAINED_CHANGES = 64;

    void Apply(TState* state) {
        TState* old = currentState.Get();
        if (old) {
            old->Exit();
            old->SetEnabled(false);
        }
        previousState = old;
        state->Enter();
        state->SetEnabled(true);
        currentState = state;
        DEBUG_LOG_INFO("Changing state {0} -> {1}: {2}", old ? old->StateName() : std::string("(No state)"),
                       state->StateName(), Name());
    }

    TState* Lookup(std::string_view stateName) const {
        auto it = stateDic.find(std::string(stateName));
        return it == stateDic.end() ? nullptr : it->second.Get();
    }

    void DisableAndClear() {
        if (TState* p = previousState.Get()) p->SetEnabled(false);
        if (TState* c = currentState.Get()) c->SetEnabled(false);
        previousState.Reset();
        currentState.Reset();
        queuedStates.clear();
    }

    Engine::Ref<TState> previousState;
    Engine::Ref<TState> currentState;
    std::vector<Engine::Ref<TState>> states;
    std::unordered_map<std::string, Engine::Ref<TState>> stateDic;
    /// Changes asked for while one is under way, oldest first.
    std::vector<Engine::Ref<TState>> queuedStates;
    bool changing = false;
};

} // namespace ZUNT::VR
