#pragma once

#include "game/lobby/matching/LobbyMatchingState.h"

namespace ZUNT::VR::Morv {

/// What both room searches share: the level and avatar published on entry,
/// and the joined room leading to the wait its "Type" asks for.
class LobbyMatchingSearchRoomStateBase : public LobbyMatchingState {
public:
    using LobbyMatchingState::LobbyMatchingState;

    void Enter() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;
};

} // namespace ZUNT::VR::Morv
