/*
 * Turns, places and scales the object from the camera's pose, once on activation and again in each
 * late tick. SnapPosition stores and applies the rotation first, then hands over to
 * PositionAndScaleToDistance, which picks the distance and writes position and scale. Both steps
 * ask CameraManager for a ready rig, so the object keeps its pose until there is one.
 */
#include "framework/core/camera/CameraLookAtFollower.h"

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "platform/engine/Math.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR {

using Engine::Vector3;
namespace Math = Engine::Math;

void CameraLookAtFollower::OnCreate() {
    cacheTransform = &GetTransform();
    // Read before the first placement, because from then on the local scale holds the product with
    // the distance.
    defaultScale = GetTransform().LocalScale();
}

void CameraLookAtFollower::OnActivated() { SnapPosition(); }

void CameraLookAtFollower::LateTick() { SnapPosition(); }

void CameraLookAtFollower::SetFixedUnscaledDistance(float distance) {
    automaticallyScaleToDistance = false;
    fixedUnscaledDistance = distance;
}

void CameraLookAtFollower::SnapPosition() {
    Engine::Transform* self = cacheTransform.Get();
    if (!self || !CameraManager::ReadyInstance()) return;
    currentRotation = GetTargetRotation();
    self->SetRotation(currentRotation);
    PositionAndScaleToDistance();
}

Engine::Quaternion CameraLookAtFollower::GetTargetRotation() const {
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!rig) return currentRotation;
    const Vector3 e = Math::EulerAngles(rig->CameraRotation());
    // With roll unfollowed, a camera at (20, 90, 5) gives (20, 90, 0). This affects only the
    // facing: the placement still runs along the camera's full forward.
    return Math::Euler(followXRotation ? e.x : 0.0f, followYRotation ? e.y : 0.0f, followZRotation ? e.z : 0.0f);
}

Vector3 CameraLookAtFollower::GetRaycastDirection() const {
    CameraManager* rig = CameraManager::ReadyInstance();
    return rig ? rig->CameraForward() : Math::Forward(currentRotation);
}

void CameraLookAtFollower::PositionAndScaleToDistance() {
    Engine::Transform* self = cacheTransform.Get();
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!self || !rig) return;
    const Vector3 dir = GetRaycastDirection();
    const Vector3 eyes = rig->CameraPosition();

    float distance = fixedUnscaledDistance;
    if (automaticallyScaleToDistance) {
        const int mask = Layers::GenerateLayerMask({Layers::EnvironmentGeometry, Layers::CameraLookAtPositioning});
        Engine::RaycastHit hit;
        // A hit at 0.05 is pushed out to 0.15 and one at 3 stays at 3. The fixed distance is not
        // clamped.
        if (Engine::Physics::Raycast(eyes, dir, hit, maxScaleDistance, mask))
            distance = hit.distance < MIN_SCALE_DISTANCE ? MIN_SCALE_DISTANCE : hit.distance;
        else
            distance = maxScaleDistance;
    }
    currentPosition = eyes + dir * distance;
    self->SetPosition(currentPosition);
    // Multiplies the creation scale, not the current one, so ticks do not compound: 0.5 at
    // distance 4 gives 2.
    self->SetLocalScale(defaultScale * distance);
}

} // namespace ZUNT::VR
