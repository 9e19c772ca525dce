#include "game/lobby/LobbyScene.h"

#include <string>

#include "game/aquarium/AquariumScene.h"
#include "game/fishing/match/FishingPreloadRequest.h"
#include "game/foundation/scene/GameSceneParts.h"
#include "game/lobby/LobbyFishingResultManager.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyScene::RegisterScene(Engine::World& world) {
    world.RegisterScene(std::string(SCENE_NAME), [](Engine::World& w) {
        // The last match's catches are saved before the lobby opens.
        LobbyFishingResultManager::Instance()->CalculateAndSaveFishingResult();
        SceneTransitioner::SceneTransitionEvent toFishing = GameSceneParts::TransitionTo("Fishing", true);
        toFishing.preloadRequestTemplate = w.resources.Load<Engine::TemplateAsset>(FishingPreloadRequest::TEMPLATE_PATH);
        GameSceneParts::AddFaderAndTransitioner(w, {
            toFishing,
            AquariumScene::TransitionRowTo(w, FishServiceType::River),
            AquariumScene::TransitionRowTo(w, FishServiceType::Sea),
            GameSceneParts::TransitionTo("Title", false),
        });
        auto* scene = w.CreateObject("LobbyScene")->AddComponent<LobbyScene>();
        scene->initialCameraAnchor = GameSceneParts::AddCameraAnchor(w, Engine::Vector3(0.0f), 0.0f);
    });
}

} // namespace ZUNT::VR::Morv
