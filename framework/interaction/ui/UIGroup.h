#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/input/InputMode.h"
#include "framework/interaction/ui/UIGroupStateMachineBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

class MotionController;

/// One menu surface shown and hidden by the UIManager. The group plays its own
/// show and hide animation (animator trigger, else named tweener, else one
/// frame), turns its controls on and off and reports the end of each animation
/// back to the manager exactly once.
class UIGroup : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    /// Found on the group's own object at creation when not set.
    Engine::Ref<Engine::Animator> animator;
    std::string showTrigger = "ShowTrigger";
    std::string hideTrigger = "HideTrigger";
    /// Found on the group's own object at creation when not set.
    Engine::Ref<UITweenerContainer> tweener;
    std::string showTweener = "Show";
    std::string hideTweener = "Hide";
    std::string playOnShow = "PlayOnShow";
    std::string playOnCancel = "PlayOnCancel";
    /// Set in the scene only.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    // --- what the manager and the input module ask ---------------------------------
    virtual Engine::SceneObject* DefaultSelectedObject() const = 0;
    virtual bool RememberLastSelectedObject() const = 0;
    virtual Engine::SceneObject* LastSelectedObject() const = 0;
    virtual void SetLastSelectedObject(Engine::SceneObject* value) = 0;
    virtual bool AllowNavigationRepeat() const = 0;
    virtual bool HasPointableSelectable() const = 0;
    virtual float MaxPointerDistance() const = 0;
    virtual bool CancelOnSubmitWithoutSelection() const = 0;

    virtual void RegisterToAnimatorBehaviours();
    /// For subclasses' creation work.
    virtual void OnAwake() {}
    /// Run at creation and after every hide.
    virtual void Reset() {}
    virtual void Activate();
    virtual void Deactivate();
    virtual void Show();
    virtual void OnAnimShowFinished();
    virtual void SetInteractable();
    virtual void Hide();
    virtual void OnAnimHideFinished();
    virtual void SetNoninteractable();
    /// The object a controller selects instead of what it points at; none by default.
    virtual Engine::SceneObject* GetCustomMotionControllerSelectedObject(MotionController* controller);
    virtual void OnCancelPressed();
    virtual void OnInputModeSwitched(InputMode inputMode);
    /// The argument is a VRInputModule::MotionControllerHybrid value.
    virtual void OnMotionControllerHybridInputModeSwitched(int inputMode);

    // --- plain operations --------------------------------------------------------------
    bool Interactable() const { return interactable; }
    /// Posts the named sound event when the container holds it; silent otherwise.
    void PlaySE(std::string_view eventName);
    /// False when the trigger id is 0 or no animator is set.
    bool SetAnimatorTrigger(int trigger);
    /// False when there is no tweener container or it has no tweener of that name.
    bool PlayUITweener(std::string_view name, Callback onFinished);
    bool PlayUIAnimation(int animatorTrigger, std::string_view tweenerName, Callback tweenerOnFinished);
    Engine::Routine UnanimatedShowRoutine();
    Engine::Routine UnanimatedHideRoutine();

    int HashParamShowTrigger() const { return HASH_PARAM_SHOW_TRIGGER; }
    int HashParamHideTrigger() const { return HASH_PARAM_HIDE_TRIGGER; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnActivated() override;

    int HASH_PARAM_SHOW_TRIGGER = 0;
    int HASH_PARAM_HIDE_TRIGGER = 0;
    bool interactable = false;

private:
    void StartUnanimated(bool show);
};

} // namespace ZUNT::VR
