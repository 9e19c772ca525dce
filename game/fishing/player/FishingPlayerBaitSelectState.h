#pragma once

#include <string_view>
#include <vector>

#include "game/fishing/player/FishingPlayerState.h"

namespace ZUNT::VR::Morv {

class BaitData;

/// The owner's bait list, opened from the global menu: the saved player's bait
/// records themselves. A choice becomes the saved player's active bait (in
/// memory until the lobby's save) and is sent to every copy as ChangeBait; a
/// choice or a cancel returns to Idle, and leaving the state hides the list.
class FishingPlayerBaitSelectState : public FishingPlayerState {
public:
    static constexpr int SPEECH_BAIT_SELECT = 10073;
    static constexpr std::string_view TOOLTIP = "FishingTackleSelect";

    using FishingPlayerState::FishingPlayerState;
    std::string_view Name() const override { return "FishingPlayerBaitSelectState"; }

    void Enter() override;
    void Exit() override;

    void OnBaitSelectFinished(const BaitData& bait);
    void OnBaitSelectCanceled();
    void ChangeIdleState();
};

} // namespace ZUNT::VR::Morv
