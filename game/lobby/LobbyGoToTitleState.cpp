/*
 * Silences the lobby first and then asks for the title scene; without a lobby scene, neither
 * happens.
 */
#include "game/lobby/LobbyGoToTitleState.h"

#include "game/lobby/LobbyScene.h"

namespace ZUNT::VR::Morv {

void LobbyGoToTitleState::Enter() {
    LobbyState::Enter();
    LobbyScene* scene = LobbyScene::Instance();
    if (!scene) return;
    scene->StopLobbySound();
    scene->GoToTitleScene();
}

} // namespace ZUNT::VR::Morv
