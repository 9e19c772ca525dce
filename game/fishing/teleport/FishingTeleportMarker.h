#pragma once

#include "framework/interaction/locomotion/MobileTeleportMarker.h"

namespace ZUNT::VR::Morv {

/// The teleport marker whose "not here" mark lies flat on the surface it
/// points at (a slope, a rock), turned so that its cross keeps one heading.
class FishingTeleportMarker : public MobileTeleportMarker {
public:
    /// The mark's cross stands at this yaw whatever the mark's own heading.
    static constexpr float INVALID_MARK_YAW = 45.0f;

    void UpdateState(const MobileTeleportSelector::PositionSelectionResult& selectionResult) override;
};

} // namespace ZUNT::VR::Morv
