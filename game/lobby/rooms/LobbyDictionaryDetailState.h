#pragma once

#include "game/lobby/LobbyState.h"

namespace ZUNT::VR::Morv {

/// The fish encyclopedia of the own room, with the book's controller labels;
/// back to the own room once the book has closed.
class LobbyDictionaryDetailState : public LobbyState {
public:
    using LobbyState::LobbyState;

    void Enter() override;
    void Exit() override;
    void Tick() override;
};

} // namespace ZUNT::VR::Morv
