/*
 * Works out a position and a rotation from the followed transform and the camera and writes both
 * to its own transform. Activation, a new target and each late pass run the same snap, which does
 * nothing until creation has cached that transform. The target getters fall back on
 * currentPosition and currentRotation, so those fields carry state from one pass to the next.
 */
#include "framework/core/visual/TransformFollower.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

void TransformFollower::OnCreate() { cacheTransform = &GetTransform(); }

void TransformFollower::OnActivated() { SnapPosition(); }

void TransformFollower::LateTick() { SnapPosition(); }

bool TransformFollower::CanFollow() const { return followTransform && CameraManager::ReadyInstance(); }

void TransformFollower::SetFollowTransform(Engine::Transform* target) {
    followTransform = target;
    SnapPosition();
}

void TransformFollower::SnapPosition() {
    Engine::Transform* self = cacheTransform.Get();
    if (!self || !CanFollow()) return;
    // Stored without the offset, which is added only when writing; storing the offset position
    // would add it again wherever this value is reused.
    currentPosition = GetTargetPosition();
    // Before the move, so FaceCamera faces the camera from the previous position.
    currentRotation = GetTargetRotation();
    self->SetPositionAndRotation(GetOffsetPosition(currentPosition), currentRotation);
}

Vector3 TransformFollower::GetTargetPosition() const {
    const Engine::Transform* target = followTransform.Get();
    return target ? target->Position() : currentPosition;
}

Vector3 TransformFollower::GetOffsetPosition(const Vector3& targetPosition) const {
    if (offsetAbsolute) return targetPosition + positionOffset;
    // No offset to turn: the heading does not matter.
    if (positionOffset == Vector3(0.0f)) return targetPosition;

    const Engine::Transform* target = followTransform.Get();
    Quaternion basis = Engine::IdentityRotation();
    if (target) {
        if (offsetRelativeToCamera) {
            // Forward points from the camera to the target here, so a positive z offset lies
            // beyond the target as the camera sees it and a negative one in front.
            if (CameraManager* rig = CameraManager::ReadyInstance())
                basis = Math::LookRotation(Math::Normalize(target->Position() - rig->CameraPosition()));
        } else {
            basis = target->Rotation();
        }
    }
    // Only the heading: the vertical part of the offset is never tilted.
    const Quaternion heading = Math::Euler(0.0f, Math::EulerAngles(basis).y, 0.0f);
    // An offset of (0, 2, 3) puts the object 2 up and 3 ahead along the heading, even when the
    // target is pitched.
    return targetPosition + Math::Right(heading) * positionOffset.x + Vector3(0.0f, 1.0f, 0.0f) * positionOffset.y +
           Math::Forward(heading) * positionOffset.z;
}

Quaternion TransformFollower::GetTargetRotation() const {
    Quaternion r = Engine::IdentityRotation();
    if (rotationFollowType == RotationFollowType::FaceCamera) {
        if (CameraManager* rig = CameraManager::ReadyInstance())
            r = Math::LookRotation(Math::Normalize(rig->CameraPosition() - GetTransform().Position()));
    } else if (const Engine::Transform* target = followTransform.Get()) {
        r = target->Rotation();
    }
    if (flipForCanvas) {
        static const Quaternion halfTurn = Math::Euler(0.0f, 180.0f, 0.0f);
        // Multiplied on the right, so the half turn is about the rotation's own y axis, not the
        // world's.
        r = r * halfTurn;
    }

    // Following every axis takes the rotation as it is: no trip through Euler angles.
    if (followXRotation && followYRotation && followZRotation) return r;

    // With only followYRotation on, a target of (20, 90, 0) over a current (5, 40, 0) gives (5,
    // 90, 0).
    const Vector3 e = Math::EulerAngles(r);
    const Vector3 c = Math::EulerAngles(currentRotation);
    return Math::Euler(followXRotation ? e.x : c.x, followYRotation ? e.y : c.y, followZRotation ? e.z : c.z);
}

} // namespace ZUNT::VR
