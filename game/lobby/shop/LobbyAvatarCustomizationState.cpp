/*
 * Opens the avatar customisation screen and, when it asks to close, changes to MyRoomSelect only
 * from the hide's callback; if the screen cannot be shown, Enter logs an error and goes there at
 * once.
 */
#include "game/lobby/shop/LobbyAvatarCustomizationState.h"

#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarCustomizationState::Enter() {
    LobbyState::Enter();
    if (!LobbyUIManager::Instance()->ShowAvatarCustomization([this] { Close(); })) {
        DEBUG_LOG_ERROR("The lobby has no avatar customisation screen; back to the own room");
        owner.ChangeState(LobbyStateMachine::LobbyState::MyRoomSelect);
    }
}

void LobbyAvatarCustomizationState::Close() {
    LobbyUIManager::Instance()->HideAvatarCustomization(
        [this] { owner.ChangeState(LobbyStateMachine::LobbyState::MyRoomSelect); });
}

} // namespace ZUNT::VR::Morv
