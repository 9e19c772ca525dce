#pragma once

#include <string>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIEvent.h"

namespace ZUNT::VR {

class MotionController;
class UIManager;

/// The framework's 3D button: a click event, an animator trigger (else a
/// named tweener) for each state change, controller vibration and sounds.
class UI3DButton : public UI3DSelectable {
public:
    static constexpr float SELECT_VIBRATION_SECS = 0.1f;
    static constexpr float SELECT_VIBRATION_INTENSITY = 1000.0f;
    static constexpr float SUBMIT_VIBRATION_SECS = 0.25f;
    static constexpr float SUBMIT_VIBRATION_INTENSITY = 1100.0f;

    // --- scene data -----------------------------------------------------------
    Engine::UI::UIEvent<> OnClick;
    /// The animator on the button's own object when not set.
    Engine::Ref<Engine::Animator> animator;
    std::string transitionOnSelectTrigger = "OnSelectTrigger";
    std::string transitionOnDeselectTrigger = "OnDeselectTrigger";
    std::string transitionOnPointerDownTrigger = "OnPointerDownTrigger";
    std::string transitionOnPointerUpTrigger = "OnPointerUpTrigger";
    std::string transitionOnSubmitTrigger = "OnSubmitTrigger";
    Engine::Ref<UITweenerContainer> tweener;
    std::string onSelectTweener = "OnSelect";
    std::string onDeselectTweener = "OnDeselect";
    std::string onPointerUpTweener = "OnPointerUp";
    std::string onPointerDownTweener = "OnPointerDown";
    std::string onSubmitTweener = "OnSubmit";
    bool vibrateOnSelect = false;
    bool vibrateOnSubmit = false;
    std::string playOnSelect = "PlayOnSelect";
    std::string playOnSubmit = "PlayOnSubmit";
    /// The first one on the button's object or below it when not set.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    /// Animator parameter ids of the five triggers, computed at creation.
    int HASH_PARAM_ON_SELECT_TRIGGER = 0;
    int HASH_PARAM_ON_DESELECT_TRIGGER = 0;
    int HASH_PARAM_ON_POINTER_DOWN_TRIGGER = 0;
    int HASH_PARAM_ON_POINTER_UP_TRIGGER = 0;
    int HASH_PARAM_ON_SUBMIT_TRIGGER = 0;

    void Click();
    /// Posts the named sound event when the container holds it.
    void PlaySE(const std::string& eventName);
    /// False when the id is 0 or there is no animator.
    bool SetAnimatorTrigger(int trigger);
    bool ResetAnimatorTrigger(int trigger);
    /// False without a tweener container or without a tweener of that name.
    bool PlayUITweener(const std::string& name, UITweenerContainer::Callback onFinished);
    /// The animator trigger when it can be set, else the tweener.
    bool PlayUIAnimation(int animatorTrigger, const std::string& tweenerName,
                         UITweenerContainer::Callback tweenerOnFinished);

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;
    void OnMove(Engine::UI::AxisEventData& eventData) override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnAwake() override;
    /// Vibrates the controller that caused the event (subject to the hub's vibration switch).
    virtual void VibrateController(MotionController& controller, float secs, float intensity);

private:
    /// The controller behind a pointer or hand event; none for navigation or the UI manager.
    static MotionController* ControllerOf(Engine::UI::BaseEventData& eventData);
    /// The scene's UI manager when there is one.
    static const UIManager* SceneUIManager();
};

} // namespace ZUNT::VR
