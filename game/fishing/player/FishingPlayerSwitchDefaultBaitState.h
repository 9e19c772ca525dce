#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

/// Entered by the owner's Idle when the active bait is used up: the saved
/// player falls back to the default bait (which is never used up), this
/// client's rig shows it (no command: the others see the change with the next
/// ChangeBait), and a notification says so for 3 s before Idle again.
class FishingPlayerSwitchDefaultBaitState : public FishingPlayerState {
public:
    static constexpr float NOTIFICATION_SECONDS = 3.0f;

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerSwitchDefaultBaitState"; }

    void Enter() override;
    void Exit() override;
    void ChangeIdleState();
};

} // namespace ZUNT::VR::Morv
