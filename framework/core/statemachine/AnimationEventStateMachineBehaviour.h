#pragma once

#include <string>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class StateMachineAnimationEventRedirector;

/// On an animator state: hands its texts to the registered redirector when
/// the state is entered (enterEvents) and left (exitEvents). Before a
/// redirector has registered, the texts have nowhere to go and are dropped.
class AnimationEventStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    // --- scene data -----------------------------------------------------------
    std::vector<std::string> enterEvents;
    std::vector<std::string> exitEvents;

    Engine::Ref<StateMachineAnimationEventRedirector> eventRedirector;

    AnimationEventStateMachineBehaviour() = default;
    AnimationEventStateMachineBehaviour(std::vector<std::string> enter, std::vector<std::string> exit)
        : enterEvents(std::move(enter)), exitEvents(std::move(exit)) {}

    void Register(StateMachineAnimationEventRedirector* redirector);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void Send(const std::vector<std::string>& texts);
};

} // namespace ZUNT::VR
