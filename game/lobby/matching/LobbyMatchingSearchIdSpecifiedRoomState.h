#pragma once

#include "game/lobby/matching/LobbyMatchingSearchRoomStateBase.h"

namespace ZUNT::VR::Morv {

/// Joins or makes the unlisted room named after the event and the player's room id.
class LobbyMatchingSearchIdSpecifiedRoomState : public LobbyMatchingSearchRoomStateBase {
public:
    using LobbyMatchingSearchRoomStateBase::LobbyMatchingSearchRoomStateBase;

    void Enter() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;
};

} // namespace ZUNT::VR::Morv
