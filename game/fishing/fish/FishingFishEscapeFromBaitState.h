#pragma once

#include <string_view>

#include "game/fishing/fish/FishingFishState.h"

namespace ZUNT::VR::Morv {

/// Fleeing after a missed or refused bite; ignores that player for a while.
class FishingFishEscapeFromBaitState : public FishingFishState {
public:
    static constexpr float IGNORE_TIME = 5.0f;

    using FishingFishState::FishingFishState;
    std::string_view Name() const override { return "FishingFishEscapeFromBaitState"; }
    void Enter() override;
    void Exit() override;
    void Tick() override;

private:
    float elapsedTime = 0.0f;
};

} // namespace ZUNT::VR::Morv
