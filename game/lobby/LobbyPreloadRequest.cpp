/*
 * Prepares the change into the lobby in two steps. Load completes the accounting within the call
 * and then starts a routine, which checks the loader once per frame and raises one flag when all
 * loads are requested and another when they are finished.
 */
#include "game/lobby/LobbyPreloadRequest.h"

#include <string>

#include "game/lobby/LobbyFishingResultManager.h"
#include "game/lobby/LobbyResourceLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void LobbyPreloadRequest::Load() {
    LobbyFishingResultManager* result = LobbyFishingResultManager::Instance();
    result->CalculateAndSaveFishingResult();
    GetWorld().KeepAcrossLoads(result->GetSceneObject());
    StartRoutine(LoadResourcesRoutine());
}

Engine::Routine LobbyPreloadRequest::LoadResourcesRoutine() {
    LobbyResourceLoader* loader = LobbyResourceLoader::Instance();
    loader->Load(true, LobbyResourceLoader::ResourceLoadType::Preloaded);
    GetWorld().KeepAcrossLoads(loader->GetSceneObject());
    // Each wait tests this reference again after every frame, so the routine does not wait forever
    // on a loader that has gone; an empty reference ends both waits.
    const Engine::Ref<LobbyResourceLoader> held(loader);
    while (held && !held->LoadsRequested()) co_await Engine::NextFrame();
    resourceLoadsRequested = true;
    while (held && !held->LoadsFinished()) co_await Engine::NextFrame();
    lobbyResourcesLoaded = true;
}

void LobbyPreloadRequest::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("LobbyPreloadRequest");
        object->AddComponent<LobbyPreloadRequest>();
        return object;
    });
}

} // namespace ZUNT::VR::Morv
