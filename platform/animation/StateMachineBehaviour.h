#pragma once

#include "platform/engine/Ref.h"

namespace Engine {

class Animator;
struct AnimatorStateInfo;

/// A behaviour attached to a state (or a sub-state machine) of an animator's
/// controller. Each animator owns its own instances, made when its controller
/// is set; find them with Animator::GetBehaviours<T>(). The animator calls
/// these during its update:
///  - an instant transition: OnStateExit of the old state, OnStateMachineExit
///    of the machines it leaves, OnStateMachineEnter of those it enters, then
///    OnStateEnter of the new state;
///  - a transition with a duration: the enters when it begins, the exits when it ends.
class StateMachineBehaviour : public Object {
public:
    ~StateMachineBehaviour() override = default;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
    virtual void OnStateMachineEnter(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*stateMachinePathHash*/) {}
};

} // namespace Engine
