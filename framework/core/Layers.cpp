#include "framework/core/Layers.h"

#include <array>
#include <utility>

namespace ZUNT::VR {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 31> LAYER_TABLE = {{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"UICanvasSelector", Layers::UICanvasSelector},
    {"UICanvasHoverableObject", Layers::UICanvasHoverableObject},
    {"UI3DPointableObject", Layers::UI3DPointableObject},
    {"UI3DHoverableObject", Layers::UI3DHoverableObject},
    {"MotionControllerHand", Layers::MotionControllerHand},
    {"EnvironmentGeometry", Layers::EnvironmentGeometry},
    {"CameraLookAtPositioning", Layers::CameraLookAtPositioning},
    {"ExternalCameraFade", Layers::ExternalCameraFade},
    {"NoExternalCamera", Layers::NoExternalCamera},
    {"TouchableObject", Layers::TouchableObject},
    {"GrabbableObject", Layers::GrabbableObject},
    {"GrabbableObjectHandSwap", Layers::GrabbableObjectHandSwap},
    {"GazeObject", Layers::GazeObject},
    {"PhysicsAffected", Layers::PhysicsAffected},
    {"Ground", Layers::Ground},
    {"Wall", Layers::Wall},
    {"Obstacle", Layers::Obstacle},
    {"PostReprojection", Layers::PostReprojection},
    {"CameraBlock", Layers::CameraBlock},
    {"RayReactor", Layers::RayReactor},
    {"WaterSurface", Layers::WaterSurface},
    {"CastProhibitedArea", Layers::CastProhibitedArea},
    {"PlayerSelf", Layers::PlayerSelf},
    {"PlayerOther", Layers::PlayerOther},
    {"FishOffLimitsArea", Layers::FishOffLimitsArea},
    {"AvatarSnapshot", Layers::AvatarSnapshot},
    {"PlayerOffLimitsGround", Layers::PlayerOffLimitsGround},
    {"PlayerOffLimitsWall", Layers::PlayerOffLimitsWall},
}};

} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (const auto& [layerName, number] : LAYER_TABLE)
        if (layerName == name) return number;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    for (const auto& [layerName, number] : LAYER_TABLE)
        if (number == layer) return layerName;
    return {};
}

int32_t Layers::GenerateLayerMask(std::span<const int> layers) {
    uint32_t mask = 0;
    for (int layer : layers) mask |= 1u << (static_cast<unsigned>(layer) & 31u);
    return static_cast<int32_t>(mask);
}

} // namespace ZUNT::VR
