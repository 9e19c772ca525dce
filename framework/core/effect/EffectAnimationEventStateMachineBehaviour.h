#pragma once

#include <string>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

class EffectAnimationEventRedirector;

/// On an animator state: hands its texts to the registered effect redirector
/// when the state is entered (enterEvents) and left (exitEvents). Before a
/// redirector has registered, the texts have nowhere to go and are dropped.
class EffectAnimationEventStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    // --- scene data -----------------------------------------------------------
    std::vector<std::string> enterEvents;
    std::vector<std::string> exitEvents;

    Engine::Ref<EffectAnimationEventRedirector> eventRedirector;

    EffectAnimationEventStateMachineBehaviour() = default;
    EffectAnimationEventStateMachineBehaviour(std::vector<std::string> enter, std::vector<std::string> exit)
        : enterEvents(std::move(enter)), exitEvents(std::move(exit)) {}

    void Register(EffectAnimationEventRedirector* redirector);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    void Send(const std::vector<std::string>& texts);
};

} // namespace ZUNT::VR
