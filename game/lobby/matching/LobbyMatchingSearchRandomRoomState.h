#pragma once

#include "game/lobby/matching/LobbyMatchingSearchRoomStateBase.h"

namespace ZUNT::VR::Morv {

/// Joins any open room of the event, or makes one when there is none.
class LobbyMatchingSearchRandomRoomState : public LobbyMatchingSearchRoomStateBase {
public:
    using LobbyMatchingSearchRoomStateBase::LobbyMatchingSearchRoomStateBase;

    void Enter() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;
};

} // namespace ZUNT::VR::Morv
