#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerHookedFishState.h"

namespace ZUNT::VR::Morv {

/// A tutorial landing: the match's landing, result and cooler-box count, with
/// the guide counting down the fish still to catch; once the drone has stowed
/// the last of them, the lesson of going back to the lobby follows.
class FishingPlayerTutorialHookedFishState : public FishingPlayerHookedFishState {
public:
    using FishingPlayerHookedFishState::FishingPlayerHookedFishState;
    std::string_view Name() const override { return "FishingPlayerTutorialHookedFishState"; }

    void Enter() override;
    /// The tutorial's idle, or its last lesson when the tutorial's catch is complete.
    void ChangeIdleState() override;
};

} // namespace ZUNT::VR::Morv
