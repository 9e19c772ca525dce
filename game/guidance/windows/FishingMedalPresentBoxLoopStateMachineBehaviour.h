#pragma once

#include <functional>
#include <utility>

#include "platform/animation/StateMachineBehaviour.h"

namespace ZUNT::VR {

/// On the present box's loop state (the box stands open): tells the medal
/// window that the opening is over.
class FishingMedalPresentBoxLoopStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    using Callback = std::function<void()>;

    Callback onEnter;

    /// Replaces the stored callback.
    void Register(Callback callback) { onEnter = std::move(callback); }
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR
