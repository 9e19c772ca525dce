#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"
#include "game/fishing/player/FishingPlayerStateMachine.h"

namespace ZUNT::VR::Morv {

/// The owner's in-match menu, opened from Idle with the cancel button. It leads
/// to the rod and bait lists and the caught-fish list and, outside
/// competitions, back to the lobby (through the cooler-box tips when the box is
/// full); cancel returns to Idle once the menu is hidden. The movement choice
/// asks for a state that has no object, so the menu simply stays.
class FishingPlayerGlobalMenuState : public FishingPlayerState {
public:
    static constexpr std::string_view TOOLTIP = "Default";

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerGlobalMenuState"; }

    void Enter() override;
    void Exit() override;

    // --- the menu's buttons ---------------------------------------------------------
    void ChangeMoveState();
    void ChangeRodSelectState();
    void ChangeBaitSelectState();
    void ChangeCheckCaughtFishState();
    /// Back to the lobby: at once, or after the cooler-box tips when the box is full.
    void Leave();
    void ChangeIdlestate();

    void GoToNextState(FishingPlayerStateMachine::State state);
    void FinishFishing();
};

} // namespace ZUNT::VR::Morv
