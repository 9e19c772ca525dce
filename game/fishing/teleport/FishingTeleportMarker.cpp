#include "game/fishing/teleport/FishingTeleportMarker.h"

#include "platform/engine/Math.h"

namespace ZUNT::VR::Morv {

namespace M = Engine::Math;

void FishingTeleportMarker::UpdateState(const MobileTeleportSelector::PositionSelectionResult& selectionResult) {
    MobileTeleportMarker::UpdateState(selectionResult);
    Engine::SceneObject* invalid = invalidPositionObject.Get();
    if (!invalid) return;
    Engine::Transform& mark = invalid->GetTransform();
    // Up along the surface; a selection without a surface (nothing hit) keeps the mark as it is.
    if (M::SqrMagnitude(selectionResult.normal) > 1e-8f)
        mark.SetRotation(M::FromToRotation(Engine::Vector3(0.0f, 1.0f, 0.0f), M::Normalize(selectionResult.normal)));
    if (mark.ChildCount() > 0)
        mark.GetChild(0)->SetLocalRotation(
            M::AngleAxis(INVALID_MARK_YAW - mark.LocalEulerAngles().y, Engine::Vector3(0.0f, 1.0f, 0.0f)));
}

} // namespace ZUNT::VR::Morv
