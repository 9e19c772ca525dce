/*
 * Sends one list of texts when its animator state is entered and another when it is left, in list
 * order, to the redirector that Register stored last.
 */
#include "framework/core/effect/EffectAnimationEventStateMachineBehaviour.h"

#include "framework/core/effect/EffectAnimationEventRedirector.h"

namespace ZUNT::VR {

void EffectAnimationEventStateMachineBehaviour::Register(EffectAnimationEventRedirector* redirector) {
    eventRedirector = redirector;
}

void EffectAnimationEventStateMachineBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(enterEvents);
}

void EffectAnimationEventStateMachineBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(exitEvents);
}

void EffectAnimationEventStateMachineBehaviour::Send(const std::vector<std::string>& texts) {
    // A copy, so an event that edits the lists cannot upset the loop.
    const std::vector<std::string> pending = texts;
    // The reference is read again for each text, so a redirector replaced or lost midway gets none
    // of the rest.
    for (const std::string& text : pending)
        if (EffectAnimationEventRedirector* redirector = eventRedirector.Get()) redirector->EffectAnimationEvent(text);
}

} // namespace ZUNT::VR
