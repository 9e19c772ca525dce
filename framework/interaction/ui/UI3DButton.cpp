/*
 * Turns selection, pointer and submit events into feedback and a click. Each handler lets the base
 * class react first, then tries an animator trigger and falls back to a named tweener when none
 * can be set. Select and submit can also vibrate the controller behind the event and play a sound.
 * The trigger ids come from OnAwake; until it has run they are 0, which the animator helpers treat
 * as no trigger.
 */
#include "framework/interaction/ui/UI3DButton.h"

#include "framework/interaction/controller/MotionControllerPointerEventData.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/World.h"
#include "framework/interaction/controller/MotionController.h"

namespace ZUNT::VR {

void UI3DButton::OnAwake() {
    Engine::SceneObject& self = *GetSceneObject();
    // References already set in the scene are kept; the search only fills the gaps.
    if (!animator) animator = self.GetComponent<Engine::Animator>();
    if (!soundEventContainer) soundEventContainer = self.GetComponentInChildren<SoundEventContainer>(true);
    HASH_PARAM_ON_SELECT_TRIGGER = Engine::Animator::StringToHash(transitionOnSelectTrigger);
    HASH_PARAM_ON_DESELECT_TRIGGER = Engine::Animator::StringToHash(transitionOnDeselectTrigger);
    HASH_PARAM_ON_POINTER_DOWN_TRIGGER = Engine::Animator::StringToHash(transitionOnPointerDownTrigger);
    HASH_PARAM_ON_POINTER_UP_TRIGGER = Engine::Animator::StringToHash(transitionOnPointerUpTrigger);
    HASH_PARAM_ON_SUBMIT_TRIGGER = Engine::Animator::StringToHash(transitionOnSubmitTrigger);
}

// Calling this directly runs the listeners alone, without the animation, vibration and sound that
// OnSubmit adds.
void UI3DButton::Click() { OnClick.Invoke(); }

void UI3DButton::PlaySE(const std::string& eventName) {
    SoundEventContainer* container = soundEventContainer.Get();
    // The name is checked before the lookup, so a button whose container lacks the event stays
    // silent.
    if (!container || !container->hasEvent(eventName)) return;
    if (SoundEvent* soundEvent = (*container)[eventName]) soundEvent->PostEvent();
}

bool UI3DButton::SetAnimatorTrigger(int trigger) {
    if (trigger == 0 || !animator) return false;
    animator->SetTrigger(trigger);
    return true;
}

bool UI3DButton::ResetAnimatorTrigger(int trigger) {
    if (trigger == 0 || !animator) return false;
    animator->ResetTrigger(trigger);
    return true;
}

bool UI3DButton::PlayUITweener(const std::string& name, UITweenerContainer::Callback onFinished) {
    if (!tweener) return false;
    return tweener->Play(name, std::move(onFinished));
}

bool UI3DButton::PlayUIAnimation(int animatorTrigger, const std::string& tweenerName,
                                 UITweenerContainer::Callback tweenerOnFinished) {
    // A trigger that was set ends the call: the tweener is not played and its callback is dropped,
    // so do not rely on tweenerOnFinished for a button with an animator.
    if (SetAnimatorTrigger(animatorTrigger)) return true;
    return PlayUITweener(tweenerName, std::move(tweenerOnFinished));
}

const UIManager* UI3DButton::SceneUIManager() {
    // Found, never made: a select must not build a manager into a scene that has none.
    if (UIManager::HasInstance()) return UIManager::Instance();
    // Null when there is no current world or it holds no manager; OnSelect then treats input as
    // allowed.
    Engine::World* world = Engine::World::Current();
    return world ? world->FindObjectOfType<UIManager>() : nullptr;
}

MotionController* UI3DButton::ControllerOf(Engine::UI::BaseEventData& eventData) {
    // Events of other types fail the cast and give null, which makes the callers skip the
    // vibration.
    auto* pointerData = dynamic_cast<MotionControllerPointerEventData*>(&eventData);
    return pointerData ? pointerData->Controller() : nullptr;
}

void UI3DButton::VibrateController(MotionController& controller, float secs, float intensity) {
    controller.Vibrate(secs, intensity);
}

void UI3DButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DSelectable::OnSelect(eventData);
    // Looked at before the animation: the manager selects its default object
    // while still transitioning, and that selection must stay silent.
    // Without a manager nothing holds input back.
    const UIManager* manager = SceneUIManager();
    const bool interactable = !manager || manager->Interactable();
    // A deselect trigger still waiting in the animator is cleared first, so that quick moves
    // between buttons do not play it after the select animation. OnDeselect does the reverse.
    ResetAnimatorTrigger(HASH_PARAM_ON_DESELECT_TRIGGER);
    PlayUIAnimation(HASH_PARAM_ON_SELECT_TRIGGER, onSelectTweener, {});
    if (vibrateOnSelect) {
        if (MotionController* controller = ControllerOf(eventData))
            VibrateController(*controller, SELECT_VIBRATION_SECS, SELECT_VIBRATION_INTENSITY);
    }
    // Only the sound depends on the manager's state; the animation and the vibration run for a
    // silent default selection too.
    if (interactable) PlaySE(playOnSelect);
}

void UI3DButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DSelectable::OnDeselect(eventData);
    ResetAnimatorTrigger(HASH_PARAM_ON_SELECT_TRIGGER);
    PlayUIAnimation(HASH_PARAM_ON_DESELECT_TRIGGER, onDeselectTweener, {});
}

void UI3DButton::OnMove(Engine::UI::AxisEventData& eventData) {
    UI3DSelectable::OnMove(eventData);
    Navigate(eventData);
}

void UI3DButton::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    UI3DSelectable::OnPointerDown(eventData);
    PlayUIAnimation(HASH_PARAM_ON_POINTER_DOWN_TRIGGER, onPointerDownTweener, {});
}

void UI3DButton::OnPointerUp(Engine::UI::PointerEventData& eventData) {
    UI3DSelectable::OnPointerUp(eventData);
    PlayUIAnimation(HASH_PARAM_ON_POINTER_UP_TRIGGER, onPointerUpTweener, {});
}

void UI3DButton::OnSubmit(Engine::UI::BaseEventData& eventData) {
    UI3DSelectable::OnSubmit(eventData);
    // Listeners run before the animation and the sound.
    Click();
    PlayUIAnimation(HASH_PARAM_ON_SUBMIT_TRIGGER, onSubmitTweener, {});
    // A listener has already run at this point, so whatever it changed on this button, such as
    // vibrateOnSubmit or playOnSubmit, applies to this same submit.
    if (vibrateOnSubmit) {
        if (MotionController* controller = ControllerOf(eventData))
            VibrateController(*controller, SUBMIT_VIBRATION_SECS, SUBMIT_VIBRATION_INTENSITY);
    }
    PlaySE(playOnSubmit);
}

} // namespace ZUNT::VR
