#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// Leaves for the fishing scene with the room's size; the event was chosen
/// on the globe and the room passes over unchanged.
class LobbyGoToFishingState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
