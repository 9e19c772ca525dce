#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The avatar shop's list: a chosen item goes to the confirmation whether it
/// is locked or not (this shop sells locked items too).
class LobbyAvatarShopState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
    void Exit() override;
    /// Swipes page the list.
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
