#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"
#include "platform/engine/MathTypes.h"

namespace ZUNT::VR::Morv {

/// Swimming to the granted player's bait, on that player's client (the fish's owner by then).
class FishingFishTargetBaitState : public FishingFishState {
public:
    /// The bait may drift this far from where it was when the fish set off.
    static constexpr float TARGET_DISTANCE_LIMIT = 2.0f;
    /// Squared horizontal distance at which the mouth is on the bait.
    static constexpr float BITE_SQR_DISTANCE = 0.001f;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishTargetBaitState"; }
    void Enter() override;
    void Tick() override;
    /// The agent gave up following (an off-limits area is in the way).
    void OnCanceledFollowing();

private:
    Engine::Vector3 initialTargetPosition{0.0f};
    Engine::Vector3 preFishPosition{0.0f};
};

} // namespace ZUNT::VR::Morv
