#pragma once

#include <string_view>

#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Fills the fishing scene's resource loader during the change into the
/// fishing scene, so that the scene finds its resources loaded. The loader
/// survives the change; the fishing scene ends its life.
class FishingPreloadRequest : public SceneTransitionPreloadRequest {
public:
    /// The template a transition row to the fishing scene carries.
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/PreloadRequest/FishingPreloadRequest";

    bool fishingResourcesLoaded = false;

    bool IsReady() const override { return fishingResourcesLoaded; }
    void Load() override;

    static void RegisterTemplate(Engine::World& world);

private:
    Engine::Routine LoadResourcesRoutine();
};

} // namespace ZUNT::VR::Morv
