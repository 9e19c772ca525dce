#pragma once

#include <string>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class SoundAnimationEventRedirector;

/// On an animator state: hands its enter and exit texts to the redirector
/// that registered with it. Until one has, the texts have nowhere to go and
/// are dropped.
class SoundAnimationEventStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    std::vector<std::string> enterEvents;
    std::vector<std::string> exitEvents;

    SoundAnimationEventStateMachineBehaviour() = default;
    SoundAnimationEventStateMachineBehaviour(std::vector<std::string> enter, std::vector<std::string> exit)
        : enterEvents(std::move(enter)), exitEvents(std::move(exit)) {}

    void Register(SoundAnimationEventRedirector* redirector);
    SoundAnimationEventRedirector* EventRedirector() const { return eventRedirector.Get(); }

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void Send(const std::vector<std::string>& texts) const;

    Engine::Ref<SoundAnimationEventRedirector> eventRedirector;
};

} // namespace ZUNT::VR
