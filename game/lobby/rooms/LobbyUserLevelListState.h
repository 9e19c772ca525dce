#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The list of player levels, what each needs and unlocks and how far the
/// player is; cancel goes back to the own room.
class LobbyUserLevelListState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
    /// The list's cancel: the list hidden, back to the own room.
    void Close();
};

} // namespace ZUNT::VR::Morv
