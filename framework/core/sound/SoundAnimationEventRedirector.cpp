/*
 * Passes sound event texts from animation clips and animator states to one SoundEventContainer.
 * Creation looks up the animator and installs two message handlers; activation registers this
 * object with the animator's sound behaviours, which call back through SoundAnimationEventString.
 * Both routes end at the receiver, and an event that arrives while it is unset is dropped with a
 * warning.
 */
#include "framework/core/sound/SoundAnimationEventRedirector.h"

#include <string>
#include <variant>

#include "framework/core/Debug.h"
#include "framework/core/sound/SoundAnimationEventStateMachineBehaviour.h"

namespace ZUNT::VR {

void SoundAnimationEventRedirector::OnCreate() {
    animator = GetComponent<Engine::Animator>();
    // The get_if call gives null unless the argument holds a MessageRecord, so other kinds go
    // through MessageText.
    HandleMessage(std::string(METHOD_NAME), [this](const Engine::MessageArg& arg) {
        // A clip may carry a whole record or just a text (then the id is 0).
        if (const auto* record = std::get_if<Engine::MessageRecord>(&arg))
            SoundAnimationEvent(*record);
        else
            SoundAnimationEventString(Engine::MessageText(arg));
    });
    HandleMessage(std::string(STRING_METHOD_NAME),
                  [this](const Engine::MessageArg& arg) { SoundAnimationEventString(Engine::MessageText(arg)); });
}

// Relies on the animator found in OnCreate; without one, nothing is registered, but the message
// handlers still forward events.
void SoundAnimationEventRedirector::OnActivated() {
    Engine::Animator* found = animator.Get();
    if (!found) return;
    for (SoundAnimationEventStateMachineBehaviour* behaviour :
         found->GetBehaviours<SoundAnimationEventStateMachineBehaviour>())
        behaviour->Register(this);
}

void SoundAnimationEventRedirector::SoundAnimationEvent(const Engine::MessageRecord& record) {
    SoundEventContainer* target = receiver.Get();
    if (!target) {
        DEBUG_LOG_WARNING("{0} has no SoundEventContainer to receive {1}", Name(), record.text);
        return;
    }
    target->SoundAnimationEvent(record);
}

void SoundAnimationEventRedirector::SoundAnimationEventString(std::string_view eventName) {
    SoundEventContainer* target = receiver.Get();
    if (!target) {
        DEBUG_LOG_WARNING("{0} has no SoundEventContainer to receive {1}", Name(), eventName);
        return;
    }
    target->SoundAnimationEvent(eventName, 0);
}

} // namespace ZUNT::VR
