/*
 * Adds VR input limits, tweened states and sounds to the engine button, through helpers that take
 * any Selectable. Pointing is governed by the target graphic's raycastTarget flag, hovering by a
 * separate collider child. SetAllowedInput decides both and records the hover choice, which
 * activation and deactivation then consult before they switch the hover box. State changes go
 * through the engine's own transition first and reach the tweeners only if the button has no
 * built-in transition.
 */
#include "framework/interaction/ui/UICanvasButton.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

namespace UICanvasSelectableSupport {

void SetAllowedInput(Engine::UI::Selectable& control, Engine::Ref<UICanvasSelectableCollider>& selectableCollider,
                     bool allowPointing, bool allowHovering) {
    // The reference is filled in the caller's own field, so the search runs once and later hover
    // switching finds the same box.
    if (!selectableCollider)
        selectableCollider = control.GetSceneObject()->GetComponentInChildren<UICanvasSelectableCollider>(false);
    // Input is only taken away here: passing true leaves the graphic's flag, or the hover box, as
    // it was.
    if (!allowPointing) {
        if (Engine::UI::Graphic* target = control.TargetGraphic()) target->raycastTarget = false;
    }
    if (!allowHovering) {
        if (UICanvasSelectableCollider* box = selectableCollider.Get()) {
            box->Disable();
            box->GetSceneObject()->SetActive(false);
        }
    }
}

bool AllowPointing(const Engine::UI::Selectable& control) {
    const Engine::UI::Graphic* target = control.TargetGraphic();
    return target && target->raycastTarget;
}

void DisableChildRaycastTargeting(Engine::UI::Selectable& control) {
    const Engine::UI::Graphic* target = control.TargetGraphic();
    // The flag is written both ways, so a target graphic in this hierarchy is turned on. Running
    // this after SetAllowedInput has refused pointing would allow it again. Without a target
    // graphic no child answers the ray.
    for (Engine::UI::Graphic* graphic : control.GetSceneObject()->GetComponentsInChildren<Engine::UI::Graphic>(true))
        graphic->raycastTarget = graphic == target;
}

void PlayUITweener(UITweenerContainer* tweener, const std::string& name, bool instant) {
    if (!tweener) return;
    if (instant)
        tweener->SkipToEnd(name);
    else
        tweener->Play(name);
}

const std::string& StateTweener(Engine::UI::SelectionState state, const std::string& normal,
                                const std::string& highlighted, const std::string& pressed,
                                const std::string& disabled) {
    // The result is a reference, so the empty name must outlive the call; a local string would
    // dangle.
    static const std::string none;
    switch (state) {
    case Engine::UI::SelectionState::Normal: return normal;
    case Engine::UI::SelectionState::Highlighted: return highlighted;
    case Engine::UI::SelectionState::Pressed: return pressed;
    case Engine::UI::SelectionState::Disabled: return disabled;
    }
    return none;
}

void SetHoverBoxEnabled(UICanvasSelectableCollider* selectableCollider, bool enabled) {
    if (!selectableCollider) return;
    if (enabled)
        selectableCollider->Enable();
    else
        selectableCollider->Disable();
}

} // namespace UICanvasSelectableSupport

void UICanvasButton::OnCreate() {
    Engine::UI::Button::OnCreate();
    // A container assigned in the scene data wins over the search.
    if (!soundEventContainer) soundEventContainer = GetSceneObject()->GetComponentInChildren<SoundEventContainer>(true);
    DisableChildRaycastTargeting();
}

void UICanvasButton::OnActivated() {
    Engine::UI::Button::OnActivated();
    // A button that refuses hovering never has its box switched back on by being activated.
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), true);
}

void UICanvasButton::OnDeactivated() {
    Engine::UI::Button::OnDeactivated();
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), false);
}

void UICanvasButton::SetAllowedInput(bool allowPointing, bool allowHoveringValue) {
    UICanvasSelectableSupport::SetAllowedInput(*this, selectableCollider, allowPointing, allowHoveringValue);
    // OnActivated and OnDeactivated go by this field, so it must agree with what was just applied
    // to the box.
    allowHovering = allowHoveringValue;
}

bool UICanvasButton::AllowPointing() const { return UICanvasSelectableSupport::AllowPointing(*this); }

void UICanvasButton::DisableChildRaycastTargeting() { UICanvasSelectableSupport::DisableChildRaycastTargeting(*this); }

void UICanvasButton::PlayUITweener(const std::string& name, bool instant) {
    UICanvasSelectableSupport::PlayUITweener(tweener.Get(), name, instant);
}

void UICanvasButton::PlaySE(const std::string& eventName) {
    SoundEventContainer* container = soundEventContainer.Get();
    // Sounds are optional: a missing container or an event name it does not hold is passed over
    // silently.
    if (!container || !container->hasEvent(eventName)) return;
    if (SoundEvent* soundEvent = (*container)[eventName]) soundEvent->PostEvent();
}

void UICanvasButton::DoStateTransition(Engine::UI::SelectionState state, bool instant) {
    if (Engine::UI::Graphic* visual = visualGraphicOverride.Get()) {
        // The override is only borrowed for the tint or swap: the target graphic stays the ray-cast one.
        Engine::UI::Graphic* target = TargetGraphic();
        // The base transition works on whatever the target graphic is, so the override takes its
        // place for this one call. The real target must be put back afterwards, or AllowPointing
        // and SetAllowedInput would act on the override's flag.
        SetTargetGraphic(visual);
        Engine::UI::Button::DoStateTransition(state, instant);
        SetTargetGraphic(target);
    } else {
        Engine::UI::Button::DoStateTransition(state, instant);
    }
    // Tweeners replace the built-in transition and never run beside it. An empty name means that
    // the state has no tween, so whatever was last shown stays.
    if (transition == Engine::UI::Transition::None && tweener) {
        const std::string& name = UICanvasSelectableSupport::StateTweener(state, normalTweener, highlightedTweener,
                                                                          pressedTweener, disabledTweener);
        if (!name.empty()) PlayUITweener(name, instant);
    }
}

void UICanvasButton::InstantClearState() {
    Engine::UI::Button::InstantClearState();
    // Clearing jumps straight to the end of the normal tween, so no half-played highlight or press
    // is left behind.
    if (transition == Engine::UI::Transition::None && tweener) PlayUITweener(normalTweener, true);
}

void UICanvasButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    Engine::UI::Button::OnSelect(eventData);
    if (Interactable()) PlaySE(playOnSelect);
}

void UICanvasButton::OnSubmit(Engine::UI::BaseEventData& eventData) {
    Engine::UI::Button::OnSubmit(eventData);
    // Tested after the base has handled the event: if that made the button non-interactable, no
    // submit sound is played.
    if (Interactable()) PlaySE(playOnSubmit);
}

} // namespace ZUNT::VR
