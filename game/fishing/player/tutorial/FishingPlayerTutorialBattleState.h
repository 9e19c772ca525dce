#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerBattleState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"

namespace ZUNT::VR::Morv {

/// The tutorial's fight once the first fish is in: the match's fight, except
/// that the fish can neither recover nor heal (so it cannot be lost) and there
/// is no giving up; a landed fish goes to the tutorial's landing.
class FishingPlayerTutorialBattleState : public FishingPlayerBattleState {
public:
    using FishingPlayerBattleState::FishingPlayerBattleState;
    std::string_view Name() const override { return "FishingPlayerTutorialBattleState"; }

    void Enter() override;
    void ChangeHookedFishState() override;
    /// Confirm presses attack; cancel does nothing.
    void UpdateInput() override;
};

} // namespace ZUNT::VR::Morv
