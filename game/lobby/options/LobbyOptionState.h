#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The options: volumes, language, notices, contact and help.
class LobbyOptionState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
