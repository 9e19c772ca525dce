#pragma once

#include "framework/interaction/locomotion/MobileTeleportArc.h"

namespace ZUNT::VR::Morv {

/// The teleport arc with its texture repeated at one density along arcs of
/// any length: the texture's x scale follows the curve's length.
class FishingTeleportArc : public MobileTeleportArc {
public:
    // --- scene data -----------------------------------------------------------
    float textureScaleBase = 1.0f;

protected:
    void LateTick() override;
};

} // namespace ZUNT::VR::Morv
