/*
 * Rests between catches: its inherited handlers are empty, so a StashFish received here has no
 * effect.
 */
#pragma once

#include <string_view>

#include "game/fishing/drone/FishingDroneState.h"

namespace ZUNT::VR::Morv {

class FishingDroneIdleState : public FishingDroneState {
public:
    using FishingDroneState::FishingDroneState;
    std::string_view Name() const override { return "FishingDroneIdleState"; }
};

} // namespace ZUNT::VR::Morv
