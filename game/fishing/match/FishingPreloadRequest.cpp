/*
 * Starts the fishing resource loader ahead of the scene change and follows it frame by frame until
 * its loads finish, which is when IsReady turns true.
 */
#include "game/fishing/match/FishingPreloadRequest.h"

#include <string>

#include "game/fishing/match/FishingResourceLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void FishingPreloadRequest::Load() { StartRoutine(LoadResourcesRoutine()); }

Engine::Routine FishingPreloadRequest::LoadResourcesRoutine() {
    FishingResourceLoader* loader = FishingResourceLoader::Instance();
    loader->Load(true, FishingResourceLoader::ResourceLoadType::Preloaded);
    // Has to come before any wait, since the loader must outlive the scene that is being left.
    GetWorld().KeepAcrossLoads(loader->GetSceneObject());
    // The reference is tested each frame because the loader can be destroyed during the waits;
    // both loops then end.
    const Engine::Ref<FishingResourceLoader> held(loader);
    while (held && !held->LoadsRequested()) co_await Engine::NextFrame();
    resourceLoadsRequested = true;
    while (held && !held->LoadsFinished()) co_await Engine::NextFrame();
    fishingResourcesLoaded = true;
}

void FishingPreloadRequest::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("FishingPreloadRequest");
        object->AddComponent<FishingPreloadRequest>();
        return object;
    });
}

} // namespace ZUNT::VR::Morv
