/*
 * Shows a teleport selection in the scene by moving this object to the selected position and
 * switching between a valid and an invalid look. It starts hidden, and UpdateState does not show
 * it, so Show must be called separately.
 */
#include "framework/interaction/locomotion/MobileTeleportMarker.h"

namespace ZUNT::VR {

void MobileTeleportMarker::OnCreate() { Hide(); }

void MobileTeleportMarker::Show() { GetSceneObject()->SetActive(true); }

void MobileTeleportMarker::Hide() { GetSceneObject()->SetActive(false); }

void MobileTeleportMarker::UpdateState(const MobileTeleportSelector::PositionSelectionResult& selectionResult) {
    SetValid(selectionResult.valid);
    SetPosition(selectionResult.selectedPosition);
}

void MobileTeleportMarker::SetValid(bool valid) {
    // Either look may be unset; when both exist, exactly one is switched on.
    if (Engine::SceneObject* look = validPositionObject.Get()) look->SetActive(valid);
    if (Engine::SceneObject* look = invalidPositionObject.Get()) look->SetActive(!valid);
}

void MobileTeleportMarker::SetPosition(const Engine::Vector3& position) { CacheTransform().SetPosition(position); }

Engine::Transform& MobileTeleportMarker::CacheTransform() {
    if (!cacheTransform) cacheTransform = &GetTransform();
    return *cacheTransform.Get();
}

} // namespace ZUNT::VR
