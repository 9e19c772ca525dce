#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace ZUNT::VR {

/// The named physics and render layers by which ray casts, overlaps and
/// cameras filter, and layer masks built from them. The numbers are those of
/// the engine's layer table (Engine::LayerMask): 0 to 3 are the engine's own,
/// the game's 28 layers fill 4 to 31. A test keeps the two in step.
class Layers {
public:
    static constexpr int UICanvasSelector = 4;
    static constexpr int UICanvasHoverableObject = 5;
    static constexpr int UI3DPointableObject = 6;
    static constexpr int UI3DHoverableObject = 7;
    static constexpr int MotionControllerHand = 8;
    static constexpr int EnvironmentGeometry = 9;
    static constexpr int CameraLookAtPositioning = 10;
    static constexpr int ExternalCameraFade = 11;
    static constexpr int NoExternalCamera = 12;
    static constexpr int TouchableObject = 13;
    static constexpr int GrabbableObject = 14;
    static constexpr int GrabbableObjectHandSwap = 15;
    static constexpr int GazeObject = 16;
    static constexpr int PhysicsAffected = 17;
    static constexpr int Ground = 18;
    static constexpr int Wall = 19;
    static constexpr int Obstacle = 20;
    static constexpr int PostReprojection = 21;
    static constexpr int CameraBlock = 22;
    static constexpr int RayReactor = 23;
    static constexpr int WaterSurface = 24;
    static constexpr int CastProhibitedArea = 25;
    static constexpr int PlayerSelf = 26;
    static constexpr int PlayerOther = 27;
    static constexpr int FishOffLimitsArea = 28;
    static constexpr int AvatarSnapshot = 29;
    static constexpr int PlayerOffLimitsGround = 30;
    static constexpr int PlayerOffLimitsWall = 31;

    /// The engine's layer table: a layer's number by name, -1 for a name it does not hold.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or empty for a number without one.
    static std::string_view LayerToName(int layer);

    /// Bit (layer AND 31) for each layer; a missing layer (-1) thus sets bit 31.
    static int32_t GenerateLayerMask(std::span<const int> layers);
    static int32_t GenerateLayerMask(std::initializer_list<int> layers) {
        return GenerateLayerMask(std::span<const int>(layers.begin(), layers.size()));
    }
};

} // namespace ZUNT::VR
