#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// A state of a component machine: a component on the machine's object or
/// one below it, addressed by its name. Every state rests disabled until it
/// is entered, so its per-frame hooks run only while it is current.
template <class TMachine>
class FSMState : public Engine::Component {
public:
    /// Unique within its machine (scene data).
    std::string stateName;

    const std::string& StateName() const { return stateName; }
    void RegisterFSM(TMachine* machine) { fsm = machine; }
    void Enter() { OnEnter(); }
    void Exit() { OnExit(); }

protected:
    virtual void OnAwake() {}
    virtual void OnEnter() {}
    virtual void OnExit() {}

    void OnCreate() override {
        OnAwake();
        SetEnabled(false);
    }

    /// The owning machine, set when the machine registers its states.
    Engine::Ref<TMachine> fsm;
};

} // namespace ZUNT::VR
