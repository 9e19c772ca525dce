#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The fishing counter's map: the areas of the globe and the way to fish them.
class LobbyFishingMapSelectState : public LobbyModeSelectableState {
public:
    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
