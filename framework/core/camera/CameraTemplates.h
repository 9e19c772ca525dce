#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace ZUNT::VR {

/// The camera rig's packaged templates: one camera per headset kind under
/// "Prefabs/Cameras/{0}Camera", and the camera blocker with its overlay.
/// Registered once into each world that runs the game.
class CameraTemplates {
public:
    static constexpr std::string_view BLOCKER_TEMPLATE_PATH = "Prefabs/Singletons/CameraBlocker";
    /// The name of the rendering camera's object inside a camera template.
    static constexpr std::string_view RENDERING_CAMERA_NAME = "Camera";
    /// The name of the blocker's overlay object.
    static constexpr std::string_view OVERLAY_NAME = "Overlay";

    static void Register(Engine::World& world);
};

} // namespace ZUNT::VR
