#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"

namespace ZUNT::VR::Morv {

/// Fighting a player, on every copy.
class FishingFishBattleState : public FishingFishState {
public:
    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishBattleState"; }
    void Enter() override;
    void Tick() override;
    void OnFishEventReceived(FishingFish::Command command, const Platform::RoomValue& parameters) override;
    /// The fish turns to an inner node of the fight circle (the owner's agent decides).
    void Interrupt();
};

} // namespace ZUNT::VR::Morv
