#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

/// The owner's dialog that asks whether to leave the fishing area, opened from
/// Idle by holding cancel (outside competitions) or when the cooler box is
/// full. Yes ends the match after the guide's farewell (through the cooler-box
/// tips when the box is full); no returns to Idle.
class FishingPlayerLeaveState : public FishingPlayerState {
public:
    static constexpr int SPEECH_COOLER_BOX_FULL = 10079;
    static constexpr int SPEECH_LEAVE = 10069;
    static constexpr int SPEECH_LEAVE_CANCELED = 10070;
    static constexpr int SPEECH_FAREWELL = 10071;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerLeaveState"; }

    void Enter() override;
    void Exit() override;

    void OnLeaveSelected();
    void OnCanceled();
    /// The farewell line, then the match's end; at once when the guide does not speak it.
    void FinishFishing();
};

} // namespace ZUNT::VR::Morv
