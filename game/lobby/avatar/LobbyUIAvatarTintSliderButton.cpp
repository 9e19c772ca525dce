/*
 * Repeats a button's click while the confirm button is held on it. Selecting and deselecting set
 * the flag and zero the timer; Tick adds up unscaled time and, once the threshold is reached,
 * invokes OnClick each frame. Letting go restarts the wait.
 */
#include "game/lobby/avatar/LobbyUIAvatarTintSliderButton.h"

#include "framework/interaction/input/InputBindings.h"
#include "framework/interaction/input/InputManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
const ButtonBinding* Confirm() {
    if (!InputManager::HasInstance()) return nullptr;
    const InputManager* input = InputManager::Instance();
    return input->inputBindings ? &input->inputBindings->confirmButton : nullptr;
}
} // namespace

void LobbyUIAvatarTintSliderButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    selected = true;
    holdSecs = 0.0f;
}

void LobbyUIAvatarTintSliderButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    selected = false;
    holdSecs = 0.0f;
}

void LobbyUIAvatarTintSliderButton::Tick() {
    if (!selected) return;
    const ButtonBinding* confirm = Confirm();
    if (!confirm) return;
    if (confirm->Pressed() || confirm->Holding()) {
        // The test precedes the adding: at 0.25 s per frame, two frames fill the timer and the
        // third clicks.
        if (holdSecs >= REPEAT_THRESHOLD_SECS)
            OnClick.Invoke();
        else
            holdSecs += GetWorld().time.unscaledDeltaTime;
    } else {
        holdSecs = 0.0f;
    }
}

} // namespace ZUNT::VR::Morv
