#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

/// Holds every copy of a player still, its tackle tidied away, from the moment
/// the player is ready until the match starts fishing. It reads no input (no
/// Tick); it is left only by the match's calls and the shared commands.
class FishingPlayerLockState : public FishingPlayerState {
public:
    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerLockState"; }

    void Enter() override;
    void Exit() override;

    /// The tidying Lock and the award ceremony share, on every copy: the line hangs idle from
    /// the float, the rig's water and fight effects stop and its model is reset, the reel hand
    /// lets go, the rod's bend resets and every routine on it (its gesture watches) stops, and a
    /// fish on the line returns to its idle state. With readyRig the rig shows its lure and is
    /// joined to the rod again (the ceremony puts it away instead).
    static void TidyTackle(FishingPlayer& player, bool readyRig);
};

} // namespace ZUNT::VR::Morv
