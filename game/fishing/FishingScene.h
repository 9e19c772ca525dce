#pragma once

#include <string_view>

#include "game/foundation/scene/MorvScene.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the fishing match scene "Fishing".
/// Until the match lands, the fishing scene opens and waits; its one row
/// leads back to the lobby through the loading scene.
class FishingScene : public MorvScene<FishingScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Fishing";

    /// The scene "Fishing": its root, camera anchor, fader and transition table.
    static void RegisterScene(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
