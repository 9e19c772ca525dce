/*
 * Tests a point against the listed off-limits shapes in order, stops at the first that holds it
 * and skips null references.
 */
#include "game/fishing/graph/FishingGraphManager.h"
#include "game/fishing/graph/GraphNode.h"
#include "game/fishing/match/FishingFitColliderBase.h"

namespace ZUNT::VR::Morv {

bool FishingGraphManager::IsInsideFishOffLimitsArea(const Engine::Vector3& position) const {
    for (const Engine::Ref<FishingFitColliderBase>& collider : fishOffLimitsAreaColliderList)
        if (collider && collider->IsInBounds(position)) return true;
    return false;
}

} // namespace ZUNT::VR::Morv
