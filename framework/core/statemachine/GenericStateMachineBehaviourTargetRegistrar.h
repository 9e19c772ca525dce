#pragma once

#include "framework/core/Debug.h"
#include "framework/core/statemachine/GenericStateMachineBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Sits beside an animator and hands its target to every
/// GenericStateMachineBehaviour<T> of the animator, each time it is
/// activated, so the behaviours see the target again after a reactivation.
template <class T>
class GenericStateMachineBehaviourTargetRegistrar : public Engine::Component {
public:
    /// The component handed to the behaviours (scene data).
    Engine::Ref<T> target;

protected:
    void OnCreate() override {
        animator = GetComponent<Engine::Animator>();
        if (!animator) DEBUG_LOG_ERROR("No Animator found on {0}; its state behaviours get no target", Name());
    }

    void OnActivated() override {
        Engine::Animator* found = animator.Get();
        if (!found) return;
        for (GenericStateMachineBehaviour<T>* behaviour : found->template GetBehaviours<GenericStateMachineBehaviour<T>>())
            behaviour->Register(target.Get());
    }

private:
    Engine::Ref<Engine::Animator> animator;
};

} // namespace ZUNT::VR
