#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

class LobbyRotaryCounter;

/// The base of the states of the turntable's counters (fishing, shop,
/// aquarium, own room): while one of them is current the table turns by
/// touchpad swipes and by the counter window's arrows, and the end of a turn
/// opens the state of the counter then in front.
class LobbyModeSelectableState : public LobbyState {
public:
    using LobbyState::LobbyState;

    /// The table turns from here on.
    void Enter() override;
    /// The table no longer turns.
    void Exit() override;
    /// A swipe to the left turns to the next counter, one to the right to the previous.
    void Tick() override;

    /// To the next counter (a swipe to the left, the right arrow); ignored while turning.
    void SwitchCounterLeft();
    /// To the previous counter (a swipe to the right, the left arrow); ignored while turning.
    void SwitchCounterRight();

    /// As a turn begins; subclasses lock or hide their window.
    virtual void OnStartCounterSwitching() {}
    /// As a turn ends: the lobby opens the state of the counter now in front.
    virtual void OnFinishCounterSwitching();

protected:
    LobbyRotaryCounter* RotaryCounter() const;
};

} // namespace ZUNT::VR::Morv
