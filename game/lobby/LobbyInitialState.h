#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The lobby's first state: opens on the competition result, else on the
/// last match's result screens, else on the default menu (which it then
/// resets to the fishing counter for the next visit).
class LobbyInitialState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
