/*
 * Casts a ray from the camera on each tick and reports only changes of target. The current target
 * is remembered between ticks for that comparison.
 */
#include "game/fishing/match/CameraRayManager.h"

#include "framework/core/Layers.h"
#include "framework/core/camera/CameraManager.h"
#include "game/fishing/match/CameraRayReactor.h"
#include "platform/physics/Physics.h"

namespace ZUNT::VR::Morv {

void CameraRayManager::Tick() {
    CameraManager* camera = CameraManager::Instance();
    Engine::RaycastHit hit;
    // Stays null on a miss and on a hit object without a reactor, so either ends the current gaze.
    CameraRayReactor* reactor = nullptr;
    if (Engine::Physics::Raycast(camera->CameraPosition(), camera->CameraForward(), hit, maxDistance,
                                 Layers::GenerateLayerMask({Layers::RayReactor})))
        if (Engine::SceneObject* object = hit.GetSceneObject()) reactor = object->GetComponent<CameraRayReactor>();
    CameraRayReactor* previous = selectedCameraRayReactor.Get();
    if (reactor == previous) return;
    // The old target hears its exit before the new one its enter.
    if (previous) previous->OnExit();
    // Stored before OnEnter, so a handler that asks for the selected reactor gets the new one.
    selectedCameraRayReactor = reactor;
    if (reactor) reactor->OnEnter();
}

} // namespace ZUNT::VR::Morv
