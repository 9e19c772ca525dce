#pragma once

#include "game/lobby/matching/LobbyMatchingMatchStateBase.h"

namespace ZUNT::VR::Morv {

/// A random room's shared 30-second wait: every member counts, the master
/// keeps the others in step and decides when the wait is over or the room is full.
class LobbyMatchingTimedMatchState : public LobbyMatchingMatchStateBase {
public:
    static constexpr float ROOM_LOCK_REMAIN_SECONDS = 5.0f;

    using LobbyMatchingMatchStateBase::LobbyMatchingMatchStateBase;

    void Enter() override;
    void Exit() override;
    void Tick() override;
    void OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) override;

    void OnCompleteNeedMember() override;
    void OnCompleteFullMember() override;
    void OnIncompleteNeedMember() override;
    /// A new master goes on counting from the last elapsed time it received.
    void TakeOverCountDownWaitSeconds();

    bool StartedTimeCount() const { return startedTimeCount; }

private:
    void ResetCount();
    void ShowRemainSeconds() const;

    bool startedTimeCount = false;
    bool isForceStart = false;
};

} // namespace ZUNT::VR::Morv
