/*
 * Opens a text window with a tween and a sound and closes it after a delay. Show starts HideAfter,
 * which waits and calls Hide; Hide plays the closing tween, and OnHidden deactivates the window
 * and runs the callback.
 */
#include "game/guidance/windows/FishingGeneralNotificationWindow.h"

#include "framework/core/sound/SoundEvent.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

void FishingGeneralNotificationWindow::SetString(const std::string& message) {
    if (Engine::UI::Text* t = text.Get()) t->text = message;
}

void FishingGeneralNotificationWindow::Show(float duration, Callback closed) {
    Owner().SetActive(true);
    if (UITweenerContainer* tweens = tweenerContainer.Get()) tweens->Play(SHOW);
    // A callback still waiting from an earlier Show is dropped here without being run.
    onClosed = std::move(closed);
    // The old wait must end first, or it would close the new showing too early.
    if (hideRoutine.IsRunning()) StopRoutine(hideRoutine);
    hideRoutine = StartRoutine(HideAfter(duration));
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* se = (*sounds)[SHOW]) se->PostEvent();
}

Engine::Routine FishingGeneralNotificationWindow::HideAfter(float duration) {
    co_await Engine::WaitForSeconds{duration};
    Hide();
}

void FishingGeneralNotificationWindow::Hide() {
    Engine::Ref<FishingGeneralNotificationWindow> self(this);
    UITweenerContainer* tweens = tweenerContainer.Get();
    // A true result from Play leaves OnHidden to the tween's end callback; otherwise it is called
    // directly below.
    if (tweens && tweens->Play(HIDE, [self] {
            if (FishingGeneralNotificationWindow* window = self.Get()) window->OnHidden();
        }))
        return;
    // A window without its hide animation closes at once.
    OnHidden();
}

void FishingGeneralNotificationWindow::OnHidden() {
    Owner().SetActive(false);
    // Cleared before it runs: the callback may show the window again with a new one.
    Callback closed = std::move(onClosed);
    // Emptied explicitly, since moving from a std::function does not guarantee that it is empty.
    onClosed = {};
    if (closed) closed();
}

} // namespace ZUNT::VR::Morv
