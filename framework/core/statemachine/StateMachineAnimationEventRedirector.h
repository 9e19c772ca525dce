#pragma once

#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

/// Carries the texts of an animator's AnimationEventStateMachineBehaviours
/// to a receiver object, each whole text as one message AnimationEvent.
class StateMachineAnimationEventRedirector : public Engine::Component {
public:
    static constexpr std::string_view METHOD_NAME = "AnimationEvent";

    /// Scene data.
    Engine::Ref<Engine::SceneObject> receiver;
    /// Its own object's animator, found on creation.
    Engine::Ref<Engine::Animator> animator;

    /// Sends the text as it stands, neither split nor trimmed.
    void StateMachineAnimationEvent(std::string_view eventName);

protected:
    void OnCreate() override;
    /// Registers with every such behaviour of the animator, so they follow the last one activated.
    void OnActivated() override;
};

} // namespace ZUNT::VR
