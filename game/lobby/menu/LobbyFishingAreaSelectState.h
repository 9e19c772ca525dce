#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The choice of area, time of day and mode on the globe, and the departure.
class LobbyFishingAreaSelectState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
