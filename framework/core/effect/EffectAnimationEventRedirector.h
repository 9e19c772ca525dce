#pragma once

#include <string_view>

#include "framework/core/effect/EffectContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Carries the effect animation events of an animated object (the clips'
/// entry point EffectAnimationEvent, and the texts of its animator's
/// EffectAnimationEventStateMachineBehaviours) to an effect container.
class EffectAnimationEventRedirector : public Engine::Component {
public:
    static constexpr std::string_view METHOD_NAME = "EffectAnimationEvent";

    /// Scene data.
    Engine::Ref<EffectContainer> receiver;
    /// Its own object's animator, found on creation.
    Engine::Ref<Engine::Animator> animator;

    void EffectAnimationEvent(std::string_view eventName);

protected:
    void OnCreate() override;
    /// Registers with every effect state behaviour of the animator, so they follow the last one activated.
    void OnActivated() override;
};

} // namespace ZUNT::VR
