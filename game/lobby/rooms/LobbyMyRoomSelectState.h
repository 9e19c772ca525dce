#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The own-room counter: encyclopedia, options, level list and avatar.
class LobbyMyRoomSelectState : public LobbyModeSelectableState {
public:
    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
