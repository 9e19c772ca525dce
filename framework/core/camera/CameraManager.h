#pragma once

#include <vector>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "framework/core/camera/VRCamera.h"
#include "framework/core/camera/VRCameraType.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace ZUNT::VR {

/// The player's head in the world, for the whole run. The manager's own
/// object is the rig root; under it sits the camera object of the stored
/// headset kind, and inside that the rendering camera moved by head tracking.
/// The rig places the root (anchors, teleports, snap turns), keeps the head
/// centred over it at a fixed eye height (calibration), mirrors every
/// placement onto the input rig, and answers the camera queries.
///
/// Before Initialize there is no camera: placements move the root only, and
/// the queries answer as if the head stood at the rig root.
class CameraManager : public PersistentSingletonComponent<CameraManager> {
public:
    /// The kind that Initialize created.
    VRCameraType cameraType = VRCameraType::Daydream;
    Engine::Ref<::ZUNT::VR::VRCamera> vrCamera;
    /// The rendering camera's transform, the source of every camera query.
    Engine::Ref<Engine::Transform> cameraTransform;
    /// Set once Initialize has created the camera; followers and the blocker test it first.
    bool initialized = false;

    /// Radius of the sphere around the head that OverlapCamera tests.
    static constexpr float CAMERA_OVERLAP_RADIUS = 0.1f;

    /// The run's rig once Initialize has made its camera; null before (and
    /// without a world). Never creates the rig, so followers and other
    /// watchers of the head can ask every frame.
    static CameraManager* ReadyInstance();

    // --- properties ------------------------------------------------------------
    VRCameraType CameraType() const { return cameraType; }
    ::ZUNT::VR::VRCamera* VRCamera() const { return vrCamera.Get(); }
    /// The rig root.
    Engine::Transform& CacheTransform() const { return GetTransform(); }
    Engine::Vector3 CameraPosition() const;
    /// The camera's world x and z with the rig root's world y.
    Engine::Vector3 CameraPositionGrounded() const;
    Engine::Quaternion CameraRotation() const;
    Engine::Vector3 CameraForward() const;
    Engine::Vector3 CameraLookAt() const { return CameraForward(); }
    /// The world forward turned by the camera's yaw alone: horizontal, of length 1.
    Engine::Vector3 CameraForwardYOnly() const;

    // --- set-up and calibration --------------------------------------------------
    /// Creates the camera of the stored kind, the first time in a run; later calls do nothing.
    void Initialize();
    /// Recentres the head over the root and sets the eye height, then hands both offsets to the input rig.
    void Calibrate();
    /// Re-derives the eye height from the head height now and applies it.
    void ApplyEyeLevelOffset();

    // --- placements (each mirrored onto the input rig) -------------------------------
    void SnapToAnchor(Engine::Transform& anchorTransform, bool matchRotation);
    void SnapToPosition(const Engine::Vector3& position);
    /// Keeps both eye heights as they are.
    void SnapToRotation(const Engine::Quaternion& rotation);
    /// Turns the root by angle degrees about the line through the camera along
    /// axis, so the head stays where it is; the input rig takes the root's new
    /// rotation only.
    void RotateAround(const Engine::Vector3& axis, float angle);
    /// The root to the world origin with no rotation.
    void ResetTransform();

    // --- queries ---------------------------------------------------------------------
    /// A ray from the camera along its forward; true on a hit, which hit then holds.
    bool RaycastForward(int layerMask, Engine::RaycastHit& hit, float distance) const;
    /// The colliders on the layers touching the sphere around the head, in the physics order.
    std::vector<Engine::Collider*> OverlapCamera(int layerMask) const;
    /// Of the overlapping colliders, the object whose position is nearest the
    /// camera (the first listed wins a tie); null when nothing overlaps.
    Engine::SceneObject* ClosestCameraOverlap(int layerMask) const;
    float GetDistanceFromCamera(const Engine::Vector3& targetPosition) const;
    /// Unit direction to the target; flattenY makes it horizontal (zero for a point straight below or above).
    Engine::Vector3 GetDirectionFromCamera(const Engine::Vector3& targetPosition, bool flattenY) const;

    /// Puts transform under "AttachmentRoot", an object that follows the head,
    /// with its local pose reset and unit scale.
    void AttachToCamera(Engine::Transform& transform);

    static constexpr const char* ATTACHMENT_ROOT_NAME = "AttachmentRoot";

private:
    /// Instantiates the stored kind's camera under the root; false when no usable template exists.
    bool CreateVRCamera();
    /// The head's transform: the rendering camera once it exists, the rig root before.
    const Engine::Transform& HeadTransform() const;

    Engine::Ref<Engine::Transform> attachmentRoot;
};

} // namespace ZUNT::VR
