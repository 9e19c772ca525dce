#pragma once

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// A behaviour on an animator state that calls back into a scene component,
/// handed to it by the GenericStateMachineBehaviourTargetRegistrar on the
/// animator's object. Derived behaviours read target in their notifications.
template <class T>
class GenericStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    void Register(T* value) { target = value; }
    T* Target() const { return target.Get(); }

protected:
    Engine::Ref<T> target;
};

} // namespace ZUNT::VR
