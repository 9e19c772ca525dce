#pragma once

#include "game/lobby/matching/LobbyMatchingState.h"

namespace ZUNT::VR::Morv {

/// Connects to the room service (at once when connected already), then
/// searches by the player's room id or at random.
class LobbyMatchingConnectState : public LobbyMatchingState {
public:
    using LobbyMatchingState::LobbyMatchingState;

    void Enter() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

private:
    void OnConnectionReady();
};

} // namespace ZUNT::VR::Morv
