#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

/// Carries the plain animation events of an animated object (the clips'
/// entry point AnimationEvent) to a receiver object: each comma-separated
/// piece, trimmed, arrives there as its own message AnimationEvent.
class AnimationEventRedirector : public Engine::Component {
public:
    static constexpr std::string_view METHOD_NAME = "AnimationEvent";

    /// Scene data.
    Engine::Ref<Engine::SceneObject> receiver;

    /// Adds a redirector to sender, sending to receiver.
    static AnimationEventRedirector* Create(Engine::SceneObject& sender, Engine::SceneObject* receiver);
    void Register(Engine::SceneObject* value) { receiver = value; }

    void AnimationEvent(std::string_view eventName);

protected:
    void OnCreate() override;

private:
    /// Set while forwarding: a receiver that leads back here (its own object,
    /// for one) hands the message on to the others without it going round again.
    bool forwarding = false;
};

} // namespace ZUNT::VR
