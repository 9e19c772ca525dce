#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The avatar customisation screen, opened from the own room and closed back to it.
class LobbyAvatarCustomizationState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;

private:
    void Close();
};

} // namespace ZUNT::VR::Morv
