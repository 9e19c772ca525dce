#pragma once

#include <string_view>

#include "game/fishing/player/FishingPlayerBattleState.h"
#include "game/fishing/player/tutorial/FishingPlayerTutorialSupport.h"

namespace ZUNT::VR::Morv {

/// The fight lesson: the guide shows the button to reel with, and once the
/// fish is worn out, the lift; the touchpad highlight follows the fish in and
/// out of the circle while the reeling guide is up. Presses after the fish is
/// ready to be lifted do nothing.
class FishingPlayerTutorialFirstBattleState : public FishingPlayerBattleState {
public:
    using FishingPlayerBattleState::FishingPlayerBattleState;
    std::string_view Name() const override { return "FishingPlayerTutorialFirstBattleState"; }

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void ChangeHookedFishState() override;
    void UpdateInput() override;
    void Attack() override;

    bool IsAttackable() const { return attackable; }
    bool IsShowingControllerGuide() const { return shownControllerGuide; }
    bool IsFishInCircle() const { return fishInCircle; }

private:
    /// Swaps the controller guide for the event's, once the one up has gone.
    void ReplaceControllerGuide(const char* eventName);

    bool attackable = true;
    bool shownControllerGuide = false;
    bool fishInCircle = false;
    FishingPlayerTutorialSupport::EntryGuard guard;
};

} // namespace ZUNT::VR::Morv
