#include "framework/interaction/input/DaydreamControllerContainer.h"

#include "framework/core/camera/CameraManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

void DaydreamControllerContainer::Tick() {
    if (!followCameraPosition || !CameraManager::HasInstance()) return;
    CameraManager* camera = CameraManager::Instance();
    if (!camera || !camera->initialized) return;
    CacheTransform()->SetPosition(camera->CameraPosition());
}

} // namespace ZUNT::VR
