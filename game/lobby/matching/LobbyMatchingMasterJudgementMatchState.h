#pragma once

#include "game/lobby/matching/LobbyMatchingMatchStateBase.h"

namespace ZUNT::VR::Morv {

/// An id room's wait: the master starts when the room is complete enough, or
/// turns the room into a listed timed room.
class LobbyMatchingMasterJudgementMatchState : public LobbyMatchingMatchStateBase {
public:
    using LobbyMatchingMatchStateBase::LobbyMatchingMatchStateBase;

    void Enter() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

    void OnCompleteNeedMember() override;
    void OnCompleteFullMember() override;
    void OnIncompleteNeedMember() override;

private:
    void ShowRoomDetailUI() const;
};

} // namespace ZUNT::VR::Morv
