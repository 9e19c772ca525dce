#pragma once

#include <string_view>

#include "framework/core/sound/SoundEventContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Message.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// Sits on an animated object and hands the sound animation events of its
/// clips, and the texts of its animator states' sound behaviours, to a container.
class SoundAnimationEventRedirector : public Engine::Component {
public:
    /// The entry point that the object's animation clips call.
    static constexpr std::string_view METHOD_NAME = "SoundAnimationEvent";
    /// The entry point for a bare text, as the state behaviours hand it over.
    static constexpr std::string_view STRING_METHOD_NAME = "SoundAnimationEventString";

    /// Where the events go (scene data or SetReceiver).
    Engine::Ref<SoundEventContainer> receiver;

    void SetReceiver(SoundEventContainer* value) { receiver = value; }
    /// A clip's event record: its text and its integer go to the receiver.
    void SoundAnimationEvent(const Engine::MessageRecord& record);
    void SoundAnimationEventString(std::string_view eventName);

protected:
    void OnCreate() override;
    /// Registers with every sound state behaviour of the animator, each time,
    /// so the behaviours follow the redirector activated last.
    void OnActivated() override;

private:
    Engine::Ref<Engine::Animator> animator;
};

} // namespace ZUNT::VR
