/*
 * Builds the camera object for the stored headset type, parents it to the rig root and answers
 * position and direction queries from the head transform. Initialize has to succeed before
 * ReadyInstance returns the rig; a failed attempt leaves the flag unset, so a later call tries
 * again. Placements that set the root's position outright also recompute the eye height, while the
 * rotating ones leave it alone. Each placement then goes on to the input rig if the world has one.
 */
#include "framework/core/camera/CameraManager.h"

#include <string>

#include "framework/core/camera/CameraBlocker.h"
#include "framework/core/camera/CameraInputRig.h"
#include "framework/core/Debug.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/Utils.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/vr/VrService.h"

namespace ZUNT::VR {

namespace M = Engine::Math;

// --- properties ----------------------------------------------------------------

CameraManager* CameraManager::ReadyInstance() {
    if (!HasInstance()) return nullptr;
    CameraManager* rig = Instance();
    return rig->initialized ? rig : nullptr;
}

const Engine::Transform& CameraManager::HeadTransform() const {
    const Engine::Transform* head = cameraTransform.Get();
    return head ? *head : GetTransform();
}

Engine::Vector3 CameraManager::CameraPosition() const { return HeadTransform().Position(); }

Engine::Vector3 CameraManager::CameraPositionGrounded() const {
    Engine::Vector3 p = CameraPosition();
    // Takes the root's height, so a head at y 11.7 over a root at y 10 gives y 10.
    p.y = CacheTransform().Position().y;
    return p;
}

Engine::Quaternion CameraManager::CameraRotation() const { return HeadTransform().Rotation(); }

Engine::Vector3 CameraManager::CameraForward() const { return HeadTransform().Forward(); }

Engine::Vector3 CameraManager::CameraForwardYOnly() const {
    // Rebuilding the direction from yaw keeps its full length at any pitch; flattening the forward
    // vector would leave almost nothing when the head looks straight down.
    const float yaw = M::EulerAngles(CameraRotation()).y;
    return M::Euler(0.0f, yaw, 0.0f) * Engine::Vector3(0.0f, 0.0f, 1.0f);
}

// --- set-up and calibration ----------------------------------------------------------

void CameraManager::Initialize() {
    if (initialized) return;
    if (!CreateVRCamera()) return;

    ::ZUNT::VR::VRCamera* camera = vrCamera.Get();
    GetWorld().time.targetFrameRate = camera->targetFrameRate;
    // This is the rendering camera inside the camera object, not the object itself, so queries
    // include head tracking. Until it is set, HeadTransform answers with the root.
    cameraTransform = &camera->camera->GetTransform();
    CameraBlocker::Instance()->Touch();
    // Set last, so whoever gets the rig from ReadyInstance finds the camera references filled in.
    // During the blocker call above, ReadyInstance still returns null.
    initialized = true;
}

bool CameraManager::CreateVRCamera() {
    Engine::World& world = GetWorld();
    const auto type = static_cast<VRCameraType>(OptionsPlayerPrefs::CameraType());
    DEBUG_LOG_INFO("Instantiating VRCamera {0}", ToString(type));
    // Off before anything of the camera exists, so nothing renders in stereo.
    if (type == VRCameraType::NoHMD) Platform::VrService::Of(world).GetHeadset().SetVrEnabled(false);

    const std::string path = CameraTemplatePath(type);
    Engine::SceneObject* object = world.resources.HasTemplate(path) ? world.Instantiate(path) : nullptr;
    ::ZUNT::VR::VRCamera* camera = object ? object->GetComponent<::ZUNT::VR::VRCamera>() : nullptr;
    // The component alone is not enough: Initialize dereferences its rendering camera without a
    // further test.
    if (!camera || !camera->camera) {
        DEBUG_LOG_ERROR("No usable camera template at {0}; the camera rig has no camera", path);
        // Removes the unusable object, so repeated attempts do not pile up strays in the world.
        if (object) world.Destroy(object);
        return false;
    }

    // Parented before the eye height is applied, because that offset is a local height measured
    // from the root.
    Utils::AttachChild(object->GetTransform(), GetTransform(), false);
    // Has to be stored before the next call, which reads this reference and returns early when it
    // is null.
    vrCamera = camera;
    // The eye height from the head height at this moment.
    ApplyEyeLevelOffset();
    cameraType = type;
    return true;
}

void CameraManager::Calibrate() {
    ::ZUNT::VR::VRCamera* camera = vrCamera.Get();
    if (!camera) return;
    // Order matters: this step writes a local height of 0, which the eye-level step then replaces.
    // The input rig comes last because it takes over the offsets worked out here.
    camera->CalibrateHorizontalPosition();
    ApplyEyeLevelOffset();
    // Unlike the placements, which go to any input rig found, the offsets go only to one that is
    // initialised.
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld()); rig && rig->IsInitialized()) {
        rig->ApplyHorizontalOffset();
        rig->ApplyEyeLevelOffset();
    }
}

void CameraManager::ApplyEyeLevelOffset() {
    ::ZUNT::VR::VRCamera* camera = vrCamera.Get();
    if (!camera) return;
    camera->UpdateTargetEyeLevelOffset();
    camera->ApplyEyeLevelOffset();
}

// --- placements ----------------------------------------------------------------------

void CameraManager::SnapToAnchor(Engine::Transform& anchorTransform, bool matchRotation) {
    Engine::Transform& root = CacheTransform();
    root.SetPosition(anchorTransform.Position());
    if (matchRotation) root.SetRotation(anchorTransform.Rotation());
    // Snapping also recalibrates the height: with a non-zero default eye level, a player crouching
    // at this moment is lifted back to the wanted eye height.
    ApplyEyeLevelOffset();
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld())) rig->SnapToAnchor(anchorTransform, matchRotation);
}

void CameraManager::SnapToPosition(const Engine::Vector3& position) {
    CacheTransform().SetPosition(position);
    ApplyEyeLevelOffset();
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld())) rig->SnapToPosition(position);
}

void CameraManager::SnapToRotation(const Engine::Quaternion& rotation) {
    CacheTransform().SetRotation(rotation);
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld())) rig->SnapToRotation(rotation);
}

void CameraManager::RotateAround(const Engine::Vector3& axis, float angle) {
    Engine::Transform& root = CacheTransform();
    // The pivot is the camera, so the root itself moves when the head is off centre. With the head
    // 0.5 ahead of the root, a half turn about the vertical shifts the root by 1.
    root.RotateAround(CameraPosition(), axis, angle);
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld())) rig->SnapToRotation(root.Rotation());
}

void CameraManager::ResetTransform() {
    CacheTransform().SetPositionAndRotation(Engine::Vector3(0.0f), Engine::IdentityRotation());
    ApplyEyeLevelOffset();
    if (CameraInputRig* rig = CameraInputRig::Of(GetWorld())) rig->ResetTransform();
}

// --- queries ---------------------------------------------------------------------------

bool CameraManager::RaycastForward(int layerMask, Engine::RaycastHit& hit, float distance) const {
    return Engine::Physics::Raycast(CameraPosition(), M::Normalize(CameraForward()), hit, distance, layerMask);
}

std::vector<Engine::Collider*> CameraManager::OverlapCamera(int layerMask) const {
    return Engine::Physics::OverlapSphere(CameraPosition(), CAMERA_OVERLAP_RADIUS, layerMask);
}

Engine::SceneObject* CameraManager::ClosestCameraOverlap(int layerMask) const {
    const Engine::Vector3 head = CameraPosition();
    Engine::SceneObject* closest = nullptr;
    float closestDistance = 0.0f;
    for (Engine::Collider* collider : OverlapCamera(layerMask)) {
        Engine::SceneObject* object = collider->GetSceneObject();
        // To the object's position, not the collider's surface; a tie keeps the earlier one.
        const float distance = M::Distance(head, object->GetTransform().Position());
        // The first object is taken whatever its distance, so the starting 0 in closestDistance is
        // never compared.
        if (!closest || distance < closestDistance) {
            closest = object;
            closestDistance = distance;
        }
    }
    return closest;
}

float CameraManager::GetDistanceFromCamera(const Engine::Vector3& targetPosition) const {
    return M::Distance(CameraPosition(), targetPosition);
}

Engine::Vector3 CameraManager::GetDirectionFromCamera(const Engine::Vector3& targetPosition, bool flattenY) const {
    const Engine::Vector3 head = CameraPosition();
    Engine::Vector3 target = targetPosition;
    // A head at (0, 1.7, 0) and a target at (3, 0, 4) give (0.6, 0, 0.8) when flattened; otherwise
    // the direction also tilts down.
    if (flattenY) target.y = head.y;
    return M::Normalize(target - head);
}

void CameraManager::AttachToCamera(Engine::Transform& transform) {
    Engine::Transform* head = cameraTransform.Get();
    // There is no fallback to the rig root here, unlike in the queries: the transform keeps its
    // present parent.
    if (!head) {
        DEBUG_LOG_ERROR("Cannot attach {0} to the camera before the camera rig is initialised", transform.Owner().Name());
        return;
    }
    // The root is made on first use and shared by later attachments. One already marked for
    // destruction counts as missing, since anything put under it would go with it.
    if (!attachmentRoot || attachmentRoot->Owner().IsDestroyRequested()) {
        Engine::SceneObject* root = GetWorld().CreateObject(ATTACHMENT_ROOT_NAME);
        Utils::AttachChild(root->GetTransform(), *head, false);
        attachmentRoot = &root->GetTransform();
    }
    Utils::AttachChild(transform, *attachmentRoot, false);
}

} // namespace ZUNT::VR
