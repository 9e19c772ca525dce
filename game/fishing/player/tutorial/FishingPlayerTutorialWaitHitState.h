#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerWaitHitState.h"

namespace ZUNT::VR::Morv {

/// Waiting for a bite once the first fish is in: the match's wait, but its
/// strike leads to the tutorial's fight and a miss back to the tutorial's idle.
class FishingPlayerTutorialWaitHitState : public FishingPlayerWaitHitState {
public:
    using FishingPlayerWaitHitState::FishingPlayerWaitHitState;
    std::string_view Name() const override { return "FishingPlayerTutorialWaitHitState"; }

    void ChangeBattleState() override;
    void ChangeIdleState() override;
};

} // namespace ZUNT::VR::Morv
