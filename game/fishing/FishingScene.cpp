/*
 * Registers the builder that creates the scene's contents when it runs: the fader with its
 * transition to the lobby, the scene root, and the starting camera anchor at the origin.
 */
#include "game/fishing/FishingScene.h"

#include <string>

#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void FishingScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        GameSceneParts::AddFaderAndTransitioner(w, {
            GameSceneParts::TransitionTo("Lobby", true),
        });
        auto* scene = w.CreateObject("FishingScene")->AddComponent<FishingScene>();
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
