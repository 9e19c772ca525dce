/*
 * Writes the camera's position and rotation to its own transform on activation and in each late
 * tick, then applies flip and mirror to the local rotation.
 */
#include "framework/core/camera/CameraTrackingFollower.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

namespace Math = Engine::Math;

void CameraTrackingFollower::OnCreate() { cacheTransform = &GetTransform(); }

void CameraTrackingFollower::OnActivated() { Track(); }

void CameraTrackingFollower::LateTick() { Track(); }

void CameraTrackingFollower::Track() {
    Engine::Transform* self = cacheTransform.Get();
    CameraManager* rig = CameraManager::ReadyInstance();
    const Engine::Transform* head = rig ? rig->cameraTransform.Get() : nullptr;
    if (!self || !head) return;

    if (useLocalPosition)
        self->SetLocalPosition(head->LocalPosition());
    else
        self->SetPosition(rig->CameraPosition());
    self->SetRotation(rig->CameraRotation());
    // Multiplied on the right, so the turn is about the object's own vertical. It does not add up
    // over ticks, because the rotation was just overwritten.
    if (flip) self->SetLocalRotation(self->LocalRotation() * Math::Euler(0.0f, 180.0f, 0.0f));
    if (mirror) {
        const Engine::Quaternion q = self->LocalRotation();
        // Works on the already flipped rotation: a local yaw of 30 becomes -30.
        self->SetLocalRotation(Engine::Quaternion(q.w, -q.x, -q.y, q.z));
    }
}

} // namespace ZUNT::VR
