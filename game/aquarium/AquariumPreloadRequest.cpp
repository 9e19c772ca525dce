/*
 * Starts the aquarium's resource loader during a scene change and raises one flag when its loads
 * are requested and another when they are finished.
 */
#include "game/aquarium/AquariumPreloadRequest.h"

#include <string>

#include "game/aquarium/AquariumResourceLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void AquariumPreloadRequest::Load() {
    StartRoutine(LoadResourcesRoutine());
}

Engine::Routine AquariumPreloadRequest::LoadResourcesRoutine() {
    AquariumResourceLoader* loader = AquariumResourceLoader::Instance();
    loader->Load(true, AquariumResourceLoader::ResourceLoadType::Preloaded);
    // The loader must outlive the scene that is being left, or the aquarium would open without it.
    GetWorld().KeepAcrossLoads(loader->GetSceneObject());
    // If the loader is destroyed during a wait, both loops end and the flags are still set, so the
    // transition does not wait forever.
    const Engine::Ref<AquariumResourceLoader> held(loader);
    while (held && !held->LoadsRequested())
        co_await Engine::NextFrame();
    resourceLoadsRequested = true;
    while (held && !held->LoadsFinished())
        co_await Engine::NextFrame();
    aquariumResourcesLoaded = true;
}

void AquariumPreloadRequest::RegisterTemplate(Engine::World& world) {
    world.resources.RegisterTemplate(std::string(TEMPLATE_PATH), [](Engine::World& w) {
        Engine::SceneObject* object = w.CreateObject("AquariumPreloadRequest");
        object->AddComponent<AquariumPreloadRequest>();
        return object;
    });
}

} // namespace ZUNT::VR::Morv
