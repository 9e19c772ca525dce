#include "game/lobby/LobbyScene.h"

#include <string>

#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        GameSceneParts::AddFaderAndTransitioner(w, {
            GameSceneParts::TransitionTo("Fishing", true),
            GameSceneParts::TransitionTo("Aquarium", true),
            GameSceneParts::TransitionTo("Title", false),
        });
        auto* scene = w.CreateObject("LobbyScene")->AddComponent<LobbyScene>();
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
