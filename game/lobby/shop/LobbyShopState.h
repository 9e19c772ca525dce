#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The shop counter: the doors to the rod, bait and avatar shops. The guide
/// announces new goods once after a level-up unlocked some; the first visit
/// shows the counter's hint pages.
class LobbyShopState : public LobbyModeSelectableState {
public:
    static constexpr int TUTORIAL_GROUP_ID = 4;

    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
    void Tick() override;
    /// The counter turns away: the shop window closes.
    void OnStartCounterSwitching() override;

private:
    void OnShowShopFinished();
    // The turntable's side of the counter (its turns and whether swipes turn it).
    void TurnToNextCounter();
    void TurnToPreviousCounter();
    void SetCounterControllable(bool controllable);
};

} // namespace ZUNT::VR::Morv
