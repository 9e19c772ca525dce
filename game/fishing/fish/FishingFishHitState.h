#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"

namespace ZUNT::VR::Morv {

class FishingPlayer;

/// Biting: holds still on the bait for the hit time, on the owner's copy.
class FishingFishHitState : public FishingFishState {
public:
    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishHitState"; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

    /// Seconds left to strike.
    float HitTime() const { return hitTime; }
    /// The species', the bait's and the rod's HitTime ability's seconds for that player.
    static float ComputeHitTime(const FishingFish& fish, const FishingPlayer* player);

private:
    float hitTime = 0.0f;
};

} // namespace ZUNT::VR::Morv
