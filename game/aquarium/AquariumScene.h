#pragma once

#include <string_view>

#include "game/foundation/scene/MorvScene.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the aquarium scene "Aquarium".
/// Until the aquarium lands, it opens and waits; its one row leads back to
/// the lobby through the loading scene.
class AquariumScene : public MorvScene<AquariumScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Aquarium";

    /// The scene "Aquarium": its root, camera anchor, fader and transition table.
    static void RegisterScene(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
