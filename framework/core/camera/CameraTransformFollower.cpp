#include "framework/core/camera/CameraTransformFollower.h"

#include "framework/core/camera/CameraManager.h"

namespace ZUNT::VR {

void CameraTransformFollower::SetFollowTransform(Engine::Transform*) {}

void CameraTransformFollower::OnFirstFrame() {
    firstFrameDone = true;
    StartBinding();
}

void CameraTransformFollower::OnActivated() {
    TransformFollower::OnActivated();
    // Deactivation drops the waiting routine; without this a follower switched
    // off before the rig was ready would never find the camera.
    if (firstFrameDone && !followTransform) StartBinding();
}

void CameraTransformFollower::StartBinding() {
    if (!binding.IsRunning()) binding = StartRoutine(BindToCameraRoutine());
}

Engine::Routine CameraTransformFollower::BindToCameraRoutine() {
    while (true) {
        if (CameraManager* rig = CameraManager::ReadyInstance(); rig && rig->cameraTransform) {
            followTransform = rig->cameraTransform;
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

} // namespace ZUNT::VR
