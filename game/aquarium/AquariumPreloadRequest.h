#pragma once

#include <string_view>

#include "game/foundation/scene/SceneTransitionPreloadRequest.h"
#include "platform/engine/Routine.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// Fills the aquarium's resource loader during the change into either
/// aquarium, so the fish are loaded when it opens. The loader survives the
/// change; the aquarium ends its life.
class AquariumPreloadRequest : public SceneTransitionPreloadRequest {
public:
    /// The template a transition row to an aquarium carries.
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/PreloadRequest/AquariumPreloadRequest";

    bool aquariumResourcesLoaded = false;

    bool IsReady() const override { return aquariumResourcesLoaded; }
    void Load() override;

    static void RegisterTemplate(Engine::World& world);

private:
    Engine::Routine LoadResourcesRoutine();
};

} // namespace ZUNT::VR::Morv
