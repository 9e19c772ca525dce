#pragma once

#include <string_view>
#include <vector>

#include "game/fishing/player/FishingPlayerState.h"
#include "game/foundation/masterdata/MasterRodCollection.h"

namespace ZUNT::VR::Morv {

/// The owner's rod list, opened from the global menu. A choice becomes the
/// saved player's active rod (in memory: it reaches the device with the
/// lobby's save after the match) and is sent to every copy as ChangeRod; a
/// choice or a cancel returns to Idle, and leaving the state hides the list.
class FishingPlayerRodSelectState : public FishingPlayerState {
public:
    static constexpr int SPEECH_ROD_SELECT = 10072;
    static constexpr std::string_view TOOLTIP = "FishingTackleSelect";

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerRodSelectState"; }

    void Enter() override;
    void Exit() override;

    void OnRodSelectFinished(const MasterRod& rod);
    void OnRodSelectCanceled();
    void ChangeIdleState();

    /// The master records of the saved player's rods, in their stored order (unknown ids skipped),
    /// and the position of the active rod among them (0 when it is not there).
    static std::vector<MasterRod> OwnedRods(int& selectedIndex);
};

} // namespace ZUNT::VR::Morv
