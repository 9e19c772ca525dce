/*
 * Flips a stored boolean on a left click or a submit and fades the check mark to match. Changes of
 * the value go through Set, which updates the mark before listeners are told.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    PlayEffect(true);
}

void Toggle::OnActivated() {
    Selectable::OnActivated();
    PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback) {
    // Returning on an unchanged value lets a listener set the same value again without looping.
    if (isOn == value) return;
    isOn = value;
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* mark = graphic.Get()) mark->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

} // namespace Engine::UI
