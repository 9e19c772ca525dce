#pragma once

#include "game/lobby/matching/LobbyMatchingState.h"

namespace ZUNT::VR::Morv {

/// What both waits in a room share: the members shown as they come and go,
/// told when the room becomes complete enough, full, or no longer enough,
/// and the decision leading on.
class LobbyMatchingMatchStateBase : public LobbyMatchingState {
public:
    using LobbyMatchingState::LobbyMatchingState;

    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

    virtual void OnCompleteNeedMember() {}
    virtual void OnCompleteFullMember() {}
    virtual void OnIncompleteNeedMember() {}

protected:
    /// At the end of each Enter: shows the members and reports a complete or full room.
    void SetUpRoomMember();
};

} // namespace ZUNT::VR::Morv
