#pragma once

#include <string_view>

#include "game/foundation/scene/MorvScene.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// The root of the title scene "Title".
/// Until the title's own flow lands, the title opens and waits; its rows
/// lead to the lobby and the tutorial (both through the loading scene) and
/// back to itself.
class TitleScene : public MorvScene<TitleScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Title";

    /// The scene "Title": its root, camera anchor, fader and transition table.
    static void RegisterScene(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
