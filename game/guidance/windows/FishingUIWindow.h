#pragma once

#include <functional>
#include <vector>

#include "framework/core/tween/Tweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

/// A tweened world panel of the fishing scene (the catch result, the cooler-box
/// count, the ranking board, the tutorial pictures): a show animation, a
/// looping idle animation and a hide animation, each a set of tweeners whose
/// longest one ends the step. A Show or Hide its state refuses is dropped,
/// callback included; accepted callbacks are kept after they run.
class FishingUIWindow : public Engine::Component {
public:
    enum class State : int { Inactive = 0, Showing = 1, Idle = 2, Hiding = 3 };
    using Callback = std::function<void()>;

    // --- scene data -----------------------------------------------------------
    /// Initialize hides the panel at once instead of starting its idle animation.
    bool inactiveAtBeginning = false;
    std::vector<Engine::Ref<Tweener>> showTweeners;
    /// Looping tweeners, played while the panel stands.
    std::vector<Engine::Ref<Tweener>> idleTweeners;
    std::vector<Engine::Ref<Tweener>> hideTweeners;

    /// The callbacks of the last accepted Show and Hide.
    Callback onShowFinish;
    Callback onHideFinish;
    State state = State::Inactive;

    State GetState() const { return state; }

    virtual void Initialize();
    /// Accepted only while Inactive or Hiding.
    virtual void Show(Callback onFinish);
    virtual void PlayShowAnimation();
    virtual void OnShowAnimationFinished();
    virtual void PlayIdleAnimation();
    /// Accepted only while Showing or Idle.
    virtual void Hide(Callback onFinish);
    virtual void PlayHideAnimation();
    virtual void OnHideAnimationFinished();

    /// Inactive: animations stopped, the panel's object deactivated.
    void SetInactive();
    /// Stops every tweener of the three sets without its callback.
    void StopAnimation();

private:
    /// Plays every tweener of the set forward; the first of the longest gets onLongestFinished.
    void PlaySet(const std::vector<Engine::Ref<Tweener>>& set, void (FishingUIWindow::*onLongestFinished)());
};

} // namespace ZUNT::VR::Morv
