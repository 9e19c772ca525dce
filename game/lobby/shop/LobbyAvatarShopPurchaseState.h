#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The avatar item is bought (owned, not yet worn) and saved; its window
/// leads back to the avatar shop.
class LobbyAvatarShopPurchaseState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
};

} // namespace ZUNT::VR::Morv
