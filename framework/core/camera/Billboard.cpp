/*
 * Turns an object toward the camera on activation and again in each late pass. SnapRotation asks
 * the virtual GetTargetRotation for the rotation, stores it in currentRotation and applies it.
 * That stored value feeds the next calculation, which is how unfollowed axes hold their angles.
 */
#include "framework/core/camera/Billboard.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

using Engine::Vector3;
namespace Math = Engine::Math;

void Billboard::OnCreate() { cacheTransform = &GetTransform(); }

void Billboard::OnActivated() { SnapRotation(); }

void Billboard::LateTick() { SnapRotation(); }

void Billboard::SnapRotation() {
    Engine::Transform* self = cacheTransform.Get();
    if (!self || !CameraManager::ReadyInstance()) return;
    currentRotation = GetTargetRotation();
    self->SetRotation(currentRotation);
}

Engine::Quaternion Billboard::GetTargetRotation() const {
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!rig) return currentRotation;
    Engine::Quaternion look = Math::LookRotation(Math::Normalize(rig->CameraPosition() - GetTransform().Position()));
    if (flipForCanvas) look = look * Math::Euler(0.0f, 180.0f, 0.0f);
    const Vector3 e = Math::EulerAngles(look);
    const Vector3 c = Math::EulerAngles(currentRotation);
    // With current angles (10, 20, 0), a look of (30, 90, 0) and X not followed, the result is
    // (10, 90, 0).
    return Math::Euler(followXRotation ? e.x : c.x, followYRotation ? e.y : c.y, followZRotation ? e.z : c.z);
}

} // namespace ZUNT::VR
