#pragma once

#include <string_view>

#include "framework/core/scene/VRScene.h"

namespace Engine {
class World;
}

namespace ZUNT::VR::Morv {

/// A plain scene root with nothing of its own beyond the framework's opening.
class EndingScene : public VRScene<EndingScene> {
public:
    static constexpr std::string_view SCENE_NAME = "Ending";

    /// The scene "Ending".
    static void RegisterScene(Engine::World& world);
};

} // namespace ZUNT::VR::Morv
