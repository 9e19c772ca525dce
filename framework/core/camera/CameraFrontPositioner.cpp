/*
 * Places an object in front of the camera when it is activated, at once if the rig is ready and
 * otherwise from a routine that waits for it. SetPosition picks the direction, applies the
 * distance and the height limit, and then turns the object if asked.
 */
#include "framework/core/camera/CameraFrontPositioner.h"

#include <algorithm>

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

using Engine::Vector3;
namespace Math = Engine::Math;

void CameraFrontPositioner::OnCreate() { cacheTransform = &GetTransform(); }

void CameraFrontPositioner::OnActivated() {
    if (CameraManager::ReadyInstance())
        SetPosition();
    else
        StartRoutine(WaitForSetPositionRoutine());
}

Engine::Routine CameraFrontPositioner::WaitForSetPositionRoutine() {
    while (!CameraManager::ReadyInstance()) co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    SetPosition();
}

void CameraFrontPositioner::SetPosition() {
    Engine::Transform* self = cacheTransform.Get();
    CameraManager* rig = CameraManager::ReadyInstance();
    if (!self || !rig) return;
    const Vector3 camera = rig->CameraPosition();
    const Vector3 dir = positionType == PositionType::Absolute ? Vector3(0.0f, 0.0f, 1.0f) : rig->CameraForwardYOnly();
    Vector3 p = camera + dir * distance;
    // The limit raises the object but never lowers it: with a bound of 1.5, a height of 1 becomes
    // 1.5 and 2 stays.
    p.y = std::max(yLowerBounds, p.y);
    self->SetPosition(p);

    if (faceCamera) {
        // Uses the position after the height limit, so a raised object still turns toward the
        // camera from where it really stands.
        Engine::Quaternion look = Math::LookRotation(Math::Normalize(camera - p));
        if (flipFace) look = look * Math::Euler(0.0f, 180.0f, 0.0f);
        const Vector3 e = Math::EulerAngles(look);
        // Axes that are not followed are set to zero here rather than keeping their earlier angle.
        self->SetRotation(Math::Euler(followXRotation ? e.x : 0.0f, followYRotation ? e.y : 0.0f,
                                      followZRotation ? e.z : 0.0f));
    }
}

} // namespace ZUNT::VR
