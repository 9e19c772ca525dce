#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The aquarium counter: the river or the sea aquarium.
class LobbyAquariumSelectState : public LobbyModeSelectableState {
public:
    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
