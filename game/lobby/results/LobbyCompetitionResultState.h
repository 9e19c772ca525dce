#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// Records the last competition's medals and score in the player's data and
/// saves it, then goes on to the result screens (or the map when the match
/// brought no catch).
class LobbyCompetitionResultState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
