/*
 * Runs a scene that leaves by itself: the first frame starts a routine that waits, then requests
 * the lobby transition whose row the builder placed in the transitioner.
 */
#include "game/foundation/scene/ErrorScene.h"

#include <string>

#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void ErrorScene::OnFirstFrame() {
    MorvScene::OnFirstFrame();
    StartRoutine(MoveLobbyRoutine());
}

Engine::Routine ErrorScene::MoveLobbyRoutine() {
    // Game time from the first frame: the fade-in runs meanwhile.
    co_await Engine::WaitForSeconds{MOVE_LOBBY_SECS};
    PlaySceneTransition("Lobby");
}

void ErrorScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        GameSceneParts::AddFaderAndTransitioner(w, {GameSceneParts::TransitionToLobby(w, true)});
        auto* scene = w.CreateObject("ErrorScene")->AddComponent<ErrorScene>();
        // Setting the anchor after AddComponent is early enough, because the camera rig is placed
        // at the first frame.
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
