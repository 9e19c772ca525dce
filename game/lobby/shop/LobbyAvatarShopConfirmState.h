#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The confirmation of an avatar item's purchase.
class LobbyAvatarShopConfirmState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
