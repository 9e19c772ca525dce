#pragma once

#include <string_view>

#include "game/foundation/scene/MorvScene.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the lobby scene "Lobby".
/// Until the lobby's own flow lands, the lobby opens and waits; its rows lead
/// to a match and the aquarium (through the loading scene) and to the title.
class LobbyScene : public MorvScene<LobbyScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Lobby";

    /// The scene "Lobby": its root, camera anchor, fader and transition table.
    static void RegisterScene(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
