#pragma once

#include <vector>

#include "game/fishing/graph/GraphManager.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR::Morv {

class FishingFitColliderBase;

/// The graph manager of a fishing stage: the stage's node groups (one per fish
/// area, and per seat 1 to 6 a "TargetNodeGroup<seat>" and a
/// "FishingBattleNodeGroup<seat>"), and the point-test shapes of its off-limits
/// areas, which a fight circle uses to drop ring nodes that would lie inside one.
class FishingGraphManager : public GraphManager<FishingGraphManager> {
public:
    /// Scene data.
    std::vector<Engine::Ref<FishingFitColliderBase>> fishOffLimitsAreaColliderList;

    /// Whether any shape of the list holds the point; false for an empty list.
    bool IsInsideFishOffLimitsArea(const Engine::Vector3& position) const;
};

} // namespace ZUNT::VR::Morv
