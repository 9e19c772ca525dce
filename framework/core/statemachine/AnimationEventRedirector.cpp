/*
 * Listens for the message AnimationEvent on its own object, cuts the text with
 * SplitAnimationEventText and sends the pieces one by one, under the same message name, to the
 * receiver.
 */
#include "framework/core/statemachine/AnimationEventRedirector.h"

#include <string>

#include "framework/core/effect/EffectContainer.h"
#include "platform/engine/Message.h"

namespace ZUNT::VR {

AnimationEventRedirector* AnimationEventRedirector::Create(Engine::SceneObject& sender, Engine::SceneObject* receiver) {
    AnimationEventRedirector* redirector = sender.AddComponent<AnimationEventRedirector>();
    redirector->Register(receiver);
    return redirector;
}

void AnimationEventRedirector::OnCreate() {
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) { AnimationEvent(Engine::MessageText(arg)); });
}

void AnimationEventRedirector::AnimationEvent(std::string_view eventName) {
    if (forwarding) return;
    forwarding = true;
    // The receiver is resolved again for each piece, because handling one piece may destroy it or
    // register another.
    for (const std::string& piece : SplitAnimationEventText(eventName))
        if (Engine::SceneObject* target = receiver.Get()) target->SendMessage(METHOD_NAME, Engine::MessageArg(piece));
    forwarding = false;
}

} // namespace ZUNT::VR
