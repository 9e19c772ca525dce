#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The base of the states of the turntable's counters (fishing, shop,
/// aquarium, own room): told when the turntable starts and stops turning.
class LobbyModeSelectableState : public LobbyState {
public:
    using LobbyState::LobbyState;

    virtual void OnStartCounterSwitching() {}
    virtual void OnFinishCounterSwitching() {}
};

} // namespace ZUNT::VR::Morv
