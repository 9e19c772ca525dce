/*
 * Translates between layer names and numbers and builds bit masks from names. A name's position in
 * the table is its layer number, so reordering entries changes the masks built from them.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace Engine {

namespace {

// Index = layer number. The engine's four fixed layers come first, then the
// game's named layers in the order the game declares them.
constexpr std::array<std::string_view, LayerMask::LAYER_COUNT> kLayerNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "UI",
    "UICanvasSelector",
    "UICanvasHoverableObject",
    "UI3DPointableObject",
    "UI3DHoverableObject",
    "MotionControllerHand",
    "EnvironmentGeometry",
    "CameraLookAtPositioning",
    "ExternalCameraFade",
    "NoExternalCamera",
    "TouchableObject",
    "GrabbableObject",
    "GrabbableObjectHandSwap",
    "GazeObject",
    "PhysicsAffected",
    "Ground",
    "Wall",
    "Obstacle",
    "PostReprojection",
    "CameraBlock",
    "RayReactor",
    "WaterSurface",
    "CastProhibitedArea",
    "PlayerSelf",
    "PlayerOther",
    "FishOffLimitsArea",
    "AvatarSnapshot",
    "PlayerOffLimitsGround",
    "PlayerOffLimitsWall",
};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // An array slot without an initialiser would hold an empty view, so this stops an empty name
    // from matching one.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (kLayerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that shifting into bit 31 is well defined. "Default" and "UI" give 1 | 8 = 9; a
    // mask that includes layer 31 comes back as a negative int.
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace Engine
