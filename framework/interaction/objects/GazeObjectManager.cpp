/*
 * Selects the gaze object in front of the camera and calls its EnterGaze and ExitGaze as the
 * selection changes. On each Tick with gazing enabled, CheckGazeObject compares the ray's target
 * with selectedObject and acts only on a difference. An object that keeps the gaze is therefore
 * entered once, not every frame.
 */
#include "framework/interaction/objects/GazeObjectManager.h"

#include "framework/core/camera/CameraManager.h"
#include "framework/core/Layers.h"
#include "framework/interaction/objects/GazeCollider.h"
#include "platform/physics/RaycastHit.h"

namespace ZUNT::VR {

void GazeObjectManager::Tick() {
    if (gazingEnabled) CheckGazeObject();
}

GazeObject* GazeObjectManager::GetGazedAtObject() const {
    CameraManager* cameraManager = CameraManager::Instance();
    if (!cameraManager) return nullptr;
    const int mask = Layers::GenerateLayerMask({Layers::GazeObject});
    Engine::RaycastHit hit;
    if (!cameraManager->RaycastForward(mask, hit, GAZE_DISTANCE)) return nullptr;
    Engine::SceneObject* hitObject = hit.GetSceneObject();
    // A gaze-layer collider that stands for no gaze object counts as no hit.
    GazeCollider* gazeCollider = hitObject ? hitObject->GetComponent<GazeCollider>() : nullptr;
    GazeObject* target = gazeCollider ? gazeCollider->TargetObject() : nullptr;
    return (target && target->Interactable()) ? target : nullptr;
}

void GazeObjectManager::CheckGazeObject() {
    GazeObject* candidate = GetGazedAtObject();
    GazeObject* selected = selectedObject.Get();
    if (!selected) {
        selectedObject = candidate;
        if (candidate) candidate->EnterGaze();
        return;
    }
    if (candidate == selected) return;
    // Going from A to B exits A before B is entered, so the two hooks do not overlap.
    selected->ExitGaze();
    selectedObject = candidate;
    if (candidate) candidate->EnterGaze();
}

// Tells the selected object that the gaze left, which Disable does not; while gazing stays
// enabled, the next Tick may enter it again.
void GazeObjectManager::ExitSelectedObject() {
    if (GazeObject* selected = selectedObject.Get()) {
        selected->ExitGaze();
        selectedObject.Reset();
    }
}

} // namespace ZUNT::VR
