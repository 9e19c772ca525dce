/*
 * Runs an effect on an animator and judges from layer 0's current state whether it still plays;
 * Initialize must come first, as it settles which way of ending applies.
 */
#include "framework/core/effect/EffectAnimatorComponent.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void EffectAnimatorComponent::Initialize() {
    animator = GetComponent<Engine::Animator>();
    hasDoneState = animator && animator->HasState(0, HASH_STATE_DONE);
}

// Otherwise a replay after a forced stop would count as finished at once.
void EffectAnimatorComponent::Play() { forceDeactivate = false; }

void EffectAnimatorComponent::Stop() {
    if (!IsPlaying()) return;
    Engine::Animator* found = animator.Get();
    // IsPlaying has just returned true, so found is not null here.
    if (hasDoneState) {
        found->SetTrigger(HASH_PARAM_STOP_TRIGGER);
    } else if (found->GetCurrentAnimatorStateInfo(0).loop) {
        forceDeactivate = true;
    }
    // A one-shot state without a done state is left to run to its end.
}

bool EffectAnimatorComponent::IsPlaying() {
    Engine::Animator* found = animator.Get();
    if (!found || found->LayerCount() == 0 || !Owner().ActiveInHierarchy()) return false;
    const Engine::AnimatorStateInfo state = found->GetCurrentAnimatorStateInfo(0);
    if (hasDoneState) return state.fullPathHash != HASH_STATE_DONE;
    if (forceDeactivate) return false;
    // A one-shot at 0.4 still plays and at 1.0 has ended.
    return state.loop || state.normalizedTime < 1.0f;
}

} // namespace ZUNT::VR
