/*
 * Turns a follower toward its target rotation a part of the way in each late pass, faster the
 * larger the remaining angle. Any enabled clamp then limits the result relative to the camera, and
 * the object is placed at its distance last. currentRotation carries the lagging rotation between
 * frames and also gives the raycast direction.
 */
#include "framework/core/camera/CameraDampedLookAtFollower.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

namespace {

/// An angle in [0, 360) held within limit of 0 on either side.
float ClampRelative(float degrees, float limit) {
    // Angles above 180 stand for negative turns. With a limit of 20, 300 becomes 340, 350 stays,
    // and 100 becomes 20.
    if (degrees > 180.0f) return Math::Clamp(degrees, 360.0f - limit, 360.0f);
    return Math::Clamp(degrees, 0.0f, limit);
}

} // namespace

Vector3 CameraDampedLookAtFollower::GetRaycastDirection() const { return Math::Forward(currentRotation); }

void CameraDampedLookAtFollower::LateTick() { SmoothPosition(); }

void CameraDampedLookAtFollower::SmoothPosition() {
    Engine::Transform* self = cacheTransform.Get();
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!self || !rig) return;

    const Quaternion target = GetTargetRotation();
    const float lag = Math::Angle(currentRotation, target);
    // A lag of 90 degrees with speeds 4 and 8 gives 6; a frame of 0.02 seconds then closes 0.12 of
    // the lag.
    const float speed = speedMin + (lag / 180.0f) * (speedMax - speedMin);
    const Engine::Time& time = GetWorld().time;
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    currentRotation = Math::Slerp(currentRotation, target, speed * dt);
    self->SetRotation(currentRotation);

    if (clampAngleX.clamp || clampAngleY.clamp || clampAngleZ.clamp) {
        const Quaternion camera = rig->CameraRotation();
        // Taking the camera's rotation out first makes the angles relative to the view;
        // multiplying by it again below returns to world space.
        Vector3 rel = Math::EulerAngles(Math::Inverse(camera) * self->Rotation());
        if (clampAngleX.clamp) rel.x = ClampRelative(rel.x, clampAngleX.angle);
        if (clampAngleY.clamp) rel.y = ClampRelative(rel.y, clampAngleY.angle);
        if (clampAngleZ.clamp) rel.z = ClampRelative(rel.z, clampAngleZ.angle);
        // The clamped rotation is kept, so the next frame's smoothing starts from inside the
        // limits.
        currentRotation = camera * Math::Euler(rel);
        self->SetRotation(currentRotation);
    }

    PositionAndScaleToDistance();
}

} // namespace ZUNT::VR
