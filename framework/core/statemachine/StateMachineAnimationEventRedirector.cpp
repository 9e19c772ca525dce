/*
 * Finds the animator on its own object at creation, hands itself to that animator's event
 * behaviours at each activation, and passes each event text on to the receiver as a message.
 */
#include "framework/core/statemachine/StateMachineAnimationEventRedirector.h"

#include <string>

#include "framework/core/statemachine/AnimationEventStateMachineBehaviour.h"
#include "platform/engine/Message.h"

namespace ZUNT::VR {

void StateMachineAnimationEventRedirector::OnCreate() { animator = GetComponent<Engine::Animator>(); }

void StateMachineAnimationEventRedirector::OnActivated() {
    Engine::Animator* found = animator.Get();
    if (!found) return;
    for (AnimationEventStateMachineBehaviour* behaviour : found->GetBehaviours<AnimationEventStateMachineBehaviour>())
        behaviour->Register(this);
}

void StateMachineAnimationEventRedirector::StateMachineAnimationEvent(std::string_view eventName) {
    // Without a receiver the text is dropped silently.
    if (Engine::SceneObject* target = receiver.Get()) target->SendMessage(METHOD_NAME, Engine::MessageArg(std::string(eventName)));
}

} // namespace ZUNT::VR
