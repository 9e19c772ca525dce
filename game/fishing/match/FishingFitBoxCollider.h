#pragma once

#include "game/fishing/match/FishingFitColliderBase.h"
#include "platform/engine/Ref.h"

namespace Engine {
class BoxCollider;
}

namespace ZUNT::VR::Morv {

/// An off-limits box: the box collider's size, centred on its transform's
/// origin in the transform's own (rotated and scaled) frame. The collider's
/// centre offset plays no part.
class FishingFitBoxCollider : public FishingFitColliderBase {
public:
    /// Scene data.
    Engine::Ref<Engine::BoxCollider> fitCollider;

    /// Strictly inside on every axis: a point on a face is outside.
    bool IsInBounds(const Engine::Vector3& position) const override;
};

} // namespace ZUNT::VR::Morv
