/*
 * Runs the click listeners for a left click or a submit, both through one check that the control
 * accepts input, and gives a submit a timed pressed look.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace Engine::UI {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // A click listener may have disabled or hidden the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    // Another submit during the wait restarts it, so the earlier routine cannot end the pressed
    // look early.
    StopRoutine(submitRoutine);
    submitRoutine = StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await WaitForSecondsRealtime{colors.fadeDuration};
    DoStateTransition(CurrentSelectionState(), false);
}

} // namespace Engine::UI
