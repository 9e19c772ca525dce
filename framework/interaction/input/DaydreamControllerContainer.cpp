/*
 * Copies the camera's position, but not its rotation, while following is enabled; without a ready
 * camera the container stays put.
 */
#include "framework/interaction/input/DaydreamControllerContainer.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

void DaydreamControllerContainer::Tick() {
    if (!followCameraPosition) return;
    if (CameraManager* camera = CameraManager::ReadyInstance()) CacheTransform()->SetPosition(camera->CameraPosition());
}

} // namespace ZUNT::VR
