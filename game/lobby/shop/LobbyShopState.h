#pragma once

#include "game/lobby/menu/LobbyModeSelectableState.h"

namespace ZUNT::VR::Morv {

/// The shop counter: the rod, bait and avatar shops.
class LobbyShopState : public LobbyModeSelectableState {
public:
    using LobbyModeSelectableState::LobbyModeSelectableState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
