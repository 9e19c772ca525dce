#include "game/aquarium/AquariumScene.h"

#include <string>

#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void AquariumScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        GameSceneParts::AddFaderAndTransitioner(w, {
            GameSceneParts::TransitionTo("Lobby", true),
        });
        auto* scene = w.CreateObject("AquariumScene")->AddComponent<AquariumScene>();
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
