#include "game/foundation/title/TitleScene.h"

#include <string>

#include "game/foundation/scene/GameSceneParts.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void TitleScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        GameSceneParts::AddFaderAndTransitioner(w, {
            GameSceneParts::TransitionTo("Lobby", true),
            GameSceneParts::TransitionTo("Fishing", true),
            GameSceneParts::TransitionTo("Title", false),
        });
        auto* scene = w.CreateObject("TitleScene")->AddComponent<TitleScene>();
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
