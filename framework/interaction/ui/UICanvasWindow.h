#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/input/InputMode.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UIGroupStateMachineBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Selectable.h"

namespace ZUNT::VR {

class UICanvasGroup;
class UICanvasWindow;



/// A behaviour on a state of a window's animator that knows the window it animates.
template <class T>
class UICanvasWindowStateMachineBehaviour : public Engine::StateMachineBehaviour {
public:
    void Register(T* value) { window = value; }
    T* Window() const { return window.Get(); }

protected:
    Engine::Ref<T> window;
};

/// Sits on a window's show state: leaving it ends the show.
class UICanvasWindowGenericShowBehaviour : public UICanvasWindowStateMachineBehaviour<UICanvasWindow> {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// Sits on a window's hide state: leaving it ends the hide.
class UICanvasWindowGenericHideBehaviour : public UICanvasWindowStateMachineBehaviour<UICanvasWindow> {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

/// One page of a canvas menu. It animates like a group, enables its canvas
/// controls only while it is interactable, and takes ray-cast targeting off
/// its purely decorative graphics so that the pointer only hits controls.
class UICanvasWindow : public Engine::Component {
public:
    using Callback = std::function<void()>;

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> defaultSelectedObject;
    bool rememberLastSelectedObject = true;
    bool allowNavigationRepeat = true;
    /// Found on the window's own object at creation when not set.
    Engine::Ref<Engine::Animator> animator;
    std::string showTrigger = "ShowTrigger";
    std::string hideTrigger = "HideTrigger";
    /// Set in the scene only.
    Engine::Ref<UITweenerContainer> tweener;
    std::string showTweener = "Show";
    std::string hideTweener = "Hide";

    // --- set up by the group ---------------------------------------------------------------
    Engine::Ref<UICanvasGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::UI::Selectable>> selectables;

    // --- virtual operations -------------------------------------------------------------------
    virtual void OnAwake(UICanvasGroup* group, bool allowPointing, bool allowHovering,
                         UIMotionControllerSubmitControl submitControl);
    virtual void RegisterToAnimatorBehaviours();
    virtual void Reset();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Show();
    virtual void OnAnimShowFinished();
    virtual void Hide();
    virtual void OnAnimHideFinished();
    virtual void EnableSelectables();
    virtual void DisableSelectables();
    virtual void SetInteractable();
    virtual void SetNoninteractable();
    virtual void MoveToBack();
    virtual void BringToFront();
    /// Meant for a close or back button of the window.
    virtual void OnNegativeActionButtonPressed();
    virtual void OnCancelPressed() {}
    virtual void OnInputModeSwitched(InputMode) {}
    /// The argument is a VRInputModule::MotionControllerHybrid value.
    virtual void OnMotionControllerHybridInputModeSwitched(int) {}

    // --- plain operations ----------------------------------------------------------------------
    Engine::SceneObject* DefaultSelectedObject() const { return defaultSelectedObject.Get(); }
    bool RememberLastSelectedObject() const { return rememberLastSelectedObject; }
    bool AllowNavigationRepeat() const { return allowNavigationRepeat; }
    bool Interactable() const { return interactable; }
    Engine::SceneObject* LastSelectedObject() const { return lastSelectedObject.Get(); }
    void SetLastSelectedObject(Engine::SceneObject* value) { lastSelectedObject = value; }
    bool HasPointableSelectable() const;
    /// Collects the controls again (after buttons were generated) and clears the
    /// decorative graphics' ray-cast flags again; new controls keep their own input settings.
    void RecollectSelectables();

    bool SetAnimatorTrigger(int trigger);
    bool PlayUITweener(std::string_view name, Callback onFinished);
    bool PlayUIAnimation(int animatorTrigger, std::string_view tweenerName, Callback tweenerOnFinished);
    Engine::Routine UnanimatedShowRoutine();
    Engine::Routine UnanimatedHideRoutine();

    int HashParamShowTrigger() const { return HASH_PARAM_SHOW_TRIGGER; }
    int HashParamHideTrigger() const { return HASH_PARAM_HIDE_TRIGGER; }

protected:
    void OnActivated() override;

    int HASH_PARAM_SHOW_TRIGGER = 0;
    int HASH_PARAM_HIDE_TRIGGER = 0;
    bool interactable = false;
    Engine::Ref<Engine::SceneObject> lastSelectedObject;

private:
    void CollectSelectables();
    void DisableDecorativeRaycastTargets();
};

} // namespace ZUNT::VR
