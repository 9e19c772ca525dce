/*
 * Passes the texts listed for entering or leaving an animator state, in list order, to the
 * redirector that registered last; both callbacks share Send.
 */
#include "framework/core/statemachine/AnimationEventStateMachineBehaviour.h"

#include "framework/core/statemachine/StateMachineAnimationEventRedirector.h"

namespace ZUNT::VR {

void AnimationEventStateMachineBehaviour::Register(StateMachineAnimationEventRedirector* redirector) {
    eventRedirector = redirector;
}

void AnimationEventStateMachineBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(enterEvents);
}

void AnimationEventStateMachineBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(exitEvents);
}

void AnimationEventStateMachineBehaviour::Send(const std::vector<std::string>& texts) {
    // A copy, so an event that edits the lists cannot upset the loop.
    const std::vector<std::string> pending = texts;
    // The redirector is resolved for each text, since handling one may remove it; the remaining
    // texts are then dropped silently.
    for (const std::string& text : pending)
        if (StateMachineAnimationEventRedirector* redirector = eventRedirector.Get()) redirector->StateMachineAnimationEvent(text);
}

} // namespace ZUNT::VR
