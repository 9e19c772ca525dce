/*
 * Sends a state's enter or exit texts, in list order, to the redirector registered last; while
 * none is set, they are dropped.
 */
#include "framework/core/sound/SoundAnimationEventStateMachineBehaviour.h"

#include "framework/core/sound/SoundAnimationEventRedirector.h"

namespace ZUNT::VR {

void SoundAnimationEventStateMachineBehaviour::Register(SoundAnimationEventRedirector* redirector) {
    eventRedirector = redirector;
}

void SoundAnimationEventStateMachineBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(enterEvents);
}

void SoundAnimationEventStateMachineBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    Send(exitEvents);
}

void SoundAnimationEventStateMachineBehaviour::Send(const std::vector<std::string>& texts) const {
    // Copied: a handler may post sounds that change what this behaviour sees.
    const std::vector<std::string> pending = texts;
    for (const std::string& text : pending) {
        // Read again for each text, since handling one may clear or replace the reference: if it
        // is lost after the first of three, the other two are not sent.
        SoundAnimationEventRedirector* redirector = eventRedirector.Get();
        if (!redirector) return;
        redirector->SoundAnimationEventString(text);
    }
}

} // namespace ZUNT::VR
