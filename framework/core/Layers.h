#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace ZUNT::VR {

/// The named physics and render layers by which ray casts, overlaps and
/// cameras filter, and layer masks built from them. Layers 0 to 2 are the
/// engine's own (default, transparent effects, ignore ray casts); the game's
/// layers follow from 3, leaving 31 unused.
class Layers {
public:
    static constexpr int UICanvasSelector = 3;
    static constexpr int UICanvasHoverableObject = 4;
    static constexpr int UI3DPointableObject = 5;
    static constexpr int UI3DHoverableObject = 6;
    static constexpr int MotionControllerHand = 7;
    static constexpr int EnvironmentGeometry = 8;
    static constexpr int CameraLookAtPositioning = 9;
    static constexpr int ExternalCameraFade = 10;
    static constexpr int NoExternalCamera = 11;
    static constexpr int TouchableObject = 12;
    static constexpr int GrabbableObject = 13;
    static constexpr int GrabbableObjectHandSwap = 14;
    static constexpr int GazeObject = 15;
    static constexpr int PhysicsAffected = 16;
    static constexpr int Ground = 17;
    static constexpr int Wall = 18;
    static constexpr int Obstacle = 19;
    static constexpr int PostReprojection = 20;
    static constexpr int CameraBlock = 21;
    static constexpr int RayReactor = 22;
    static constexpr int WaterSurface = 23;
    static constexpr int CastProhibitedArea = 24;
    static constexpr int PlayerSelf = 25;
    static constexpr int PlayerOther = 26;
    static constexpr int FishOffLimitsArea = 27;
    static constexpr int AvatarSnapshot = 28;
    static constexpr int PlayerOffLimitsGround = 29;
    static constexpr int PlayerOffLimitsWall = 30;

    /// The layer table: a layer's number by name, -1 for a name it does not hold.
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
