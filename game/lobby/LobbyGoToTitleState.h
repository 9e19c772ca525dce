#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// Stops the lobby's music and leaves for the title (after a language change).
class LobbyGoToTitleState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
