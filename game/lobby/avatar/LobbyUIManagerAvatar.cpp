/*
 * Opens and closes the avatar customization screen for the lobby. Showing fails with false, and
 * drops the callback, when the screen or its item panel is missing, while hiding calls its
 * callback even without a screen.
 */
#include <utility>

#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"

namespace ZUNT::VR::Morv {

bool LobbyUIManager::ShowAvatarCustomization(Callback onCancel) {
    LobbyUIAvatarCustomization* screen = avatarCustomization.Get();
    LobbyUIAvatarItemSelection* panel = screen ? screen->itemSelection.Get() : nullptr;
    if (!panel) return false;
    // Stored before Show, so the panel has it once the screen is up.
    panel->onCancel = std::move(onCancel);
    screen->Show();
    return true;
}

void LobbyUIManager::HideAvatarCustomization(Callback onAnimHideFinished) {
    if (LobbyUIAvatarCustomization* screen = avatarCustomization.Get()) {
        screen->Hide(std::move(onAnimHideFinished));
        return;
    }
    if (onAnimHideFinished) onAnimHideFinished();
}

} // namespace ZUNT::VR::Morv
