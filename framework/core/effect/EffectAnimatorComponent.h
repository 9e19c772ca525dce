#pragma once

#include "framework/core/effect/EffectComponent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// An effect that is an animated object. Activation plays the animator's
/// entry state. With a state "Base Layer.Done" a stop sets the trigger
/// "StopTrigger" and the effect ends on reaching that state; without one, a
/// looping state ends at the stop and a one-shot state runs to its end.
class EffectAnimatorComponent : public EffectComponent {
public:
    const int HASH_STATE_DONE = Engine::Animator::StringToHash("Base Layer.Done");
    const int HASH_PARAM_STOP_TRIGGER = Engine::Animator::StringToHash("StopTrigger");

    Engine::Ref<Engine::Animator> animator;
    /// Layer 0 has the state "Base Layer.Done".
    bool hasDoneState = false;
    /// Set by a stop on a looping state when there is no done state.
    bool forceDeactivate = false;

    void Play() override;
    void Stop() override;
    void Initialize() override;
    bool IsPlaying() override;
};

} // namespace ZUNT::VR
