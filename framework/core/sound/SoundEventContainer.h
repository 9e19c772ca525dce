#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/sound/SoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Message.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

/// The sound events of one root object, by name. Every sound event on this
/// object or below it (inactive ones included) is set up when the container
/// is created, so a builder adds the container after its sound events (or
/// builds the object inactive and activates it at the end).
class SoundEventContainer : public Engine::Component {
public:
    static constexpr std::string_view ANIMATION_EVENT_PLAY_PREFIX = "Post";
    static constexpr std::string_view ANIMATION_EVENT_CUSTOM_EVENT_PREFIX = "CE";

    /// The object this container serves (scene data); its own object when unset.
    Engine::Ref<Engine::SceneObject> rootObject;
    /// Every sound event found at creation, in hierarchy order.
    std::vector<Engine::Ref<SoundEvent>> eventList;
    /// The set-up sound events by name.
    std::unordered_map<std::string, Engine::Ref<SoundEvent>> eventDic;

    /// The sound event of that name; null, with an error, when there is none.
    SoundEvent* operator[](std::string_view name) const;
    /// Whether a sound event of that name exists; never logs.
    bool hasEvent(std::string_view name) const;

    /// The animation-event grammar: comma-separated pieces; "Post<name>" posts
    /// that sound event (first giving it eventId when that is not 0); any other
    /// piece loses its first two characters and goes to the root object as the
    /// message "AnimationEvent".
    void SoundAnimationEvent(std::string_view eventName, int32_t eventId);
    /// The same for an animation-event record: its text and its integer.
    void SoundAnimationEvent(const Engine::MessageRecord& record);

protected:
    void OnCreate() override;

private:
    std::string RootName() const;
};

} // namespace ZUNT::VR
