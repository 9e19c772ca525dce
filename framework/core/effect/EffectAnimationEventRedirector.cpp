/*
 * Passes event texts on to one effect container, whether they arrive as a message to this object
 * or from the state behaviours of its animator, which receive this redirector as their target at
 * every activation.
 */
#include "framework/core/effect/EffectAnimationEventRedirector.h"

#include <string>

#include "framework/core/effect/EffectAnimationEventStateMachineBehaviour.h"
#include "platform/engine/Message.h"

namespace ZUNT::VR {

void EffectAnimationEventRedirector::OnCreate() {
    animator = GetComponent<Engine::Animator>();
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) { EffectAnimationEvent(Engine::MessageText(arg)); });
}

void EffectAnimationEventRedirector::OnActivated() {
    Engine::Animator* found = animator.Get();
    // Without an animator, only the message handler from OnCreate still delivers events.
    if (!found) return;
    for (EffectAnimationEventStateMachineBehaviour* behaviour : found->GetBehaviours<EffectAnimationEventStateMachineBehaviour>())
        behaviour->Register(this);
}

void EffectAnimationEventRedirector::EffectAnimationEvent(std::string_view eventName) {
    if (EffectContainer* container = receiver.Get()) container->EffectAnimationEvent(eventName);
}

} // namespace ZUNT::VR
