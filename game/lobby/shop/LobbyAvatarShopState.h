#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The avatar shop.
class LobbyAvatarShopState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
