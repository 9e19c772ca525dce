#pragma once

#include <functional>

#include "platform/engine/MathTypes.h"

namespace Engine {
class Transform;
class World;
}

namespace ZUNT::VR {

/// What the camera rig needs of the input rig (the input hub, under whose
/// transform the controllers sit): every placement of the camera rig is
/// mirrored onto it, and after a calibration it takes the camera's offsets.
/// The input hub implements this and installs a provider for its world, so
/// the camera rig reaches it without depending on the input layer.
class CameraInputRig {
public:
    virtual ~CameraInputRig() = default;

    /// The input hub has built its containers and bindings.
    virtual bool IsInitialized() const = 0;
    virtual void SnapToAnchor(Engine::Transform& anchorTransform, bool matchRotation) = 0;
    virtual void SnapToPosition(const Engine::Vector3& position) = 0;
    virtual void SnapToRotation(const Engine::Quaternion& rotation) = 0;
    virtual void ResetTransform() = 0;
    /// Takes the camera's calibrated horizontal offset.
    virtual void ApplyHorizontalOffset() = 0;
    /// Takes the camera's calibrated eye-level offset.
    virtual void ApplyEyeLevelOffset() = 0;

    /// Finds (or creates) the world's input rig; may answer null.
    using Provider = std::function<CameraInputRig*()>;

    /// Installs how the world's input rig is reached, replacing any earlier
    /// provider; an empty provider removes it. The input hub installs
    /// [] { return InputManager::Instance(); }.
    static void SetProvider(Engine::World& world, Provider provider);
    /// The world's input rig, or null when none is installed. Valid for the current call only.
    static CameraInputRig* Of(Engine::World& world);
};

} // namespace ZUNT::VR
