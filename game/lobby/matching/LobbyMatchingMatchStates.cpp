// The two waits in a room and what they share.

#include <cmath>

#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingMasterJudgementMatchState.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/matching/LobbyMatchingTimedMatchState.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

using MatchingState = LobbyMatchingStateMachine::MatchingState;

// --- shared -------------------------------------------------------------------------------

void LobbyMatchingMatchStateBase::SetUpRoomMember() {
    // A full room that is also complete enough gets both hooks, need before full. The timed wait
    // relies on both: the first starts its count, the second cuts it short.
    owner.ShowRoomMembers();
    if (owner.IsCompleteNeedMember()) OnCompleteNeedMember();
    if (owner.IsFullMember()) OnCompleteFullMember();
}

void LobbyMatchingMatchStateBase::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        case MatchingEvent::DECIDE_ROOM:
            if (LobbyUIManager* ui = owner.UI()) ui->StopRoomDetailCountSE();
            owner.ChangeState(MatchingState::Deciding);
            break;
        case MatchingEvent::ADD_MEMBER:
            // Runs on each join while the room is complete enough, not just on the one that makes
            // it so; an override must therefore bear repeated calls.
            if (owner.IsCompleteNeedMember()) OnCompleteNeedMember();
            owner.ShowRoomMembers();
            if (owner.IsFullMember()) OnCompleteFullMember();
            break;
        case MatchingEvent::REMOVE_MEMBER:
            // Likewise repeated for each member who leaves while the room is short of the needed
            // number.
            if (!owner.IsCompleteNeedMember()) OnIncompleteNeedMember();
            owner.ShowRoomMembers();
            break;
        default: LobbyMatchingState::OnNotifyMatchingEvent(e, parameters); break;
    }
}

// --- timed ----------------------------------------------------------------------------------

void LobbyMatchingTimedMatchState::Enter() {
    // Cleared before SetUpRoomMember, which sets it again when the joined room is already full.
    isForceStart = false;
    ResetCount();
    ShowRemainSeconds();
    owner.PlayWaitingNavigate();
    if (LobbyUIManager* ui = owner.UI()) ui->ShowTimedRoomDetailUI(LobbyManager::DEFAULT_START_WAIT_SECONDS);
    // Has to stay last: it may start the count, and a ResetCount after it would throw that count
    // away.
    SetUpRoomMember();
}

void LobbyMatchingTimedMatchState::Exit() { ResetCount(); }

// Returns the wait to zero on entry, on exit and when too few members remain. The sound and time
// display are touched only if a count was running, while the elapsed time, which lives in the
// owner, is zeroed in every case. The master also sends the sync event.
void LobbyMatchingTimedMatchState::ResetCount() {
    LobbyUIManager* ui = owner.UI();
    if (startedTimeCount && ui) {
        ui->StopRoomDetailCountSE();
        ui->HideRoomDetailRemainingTime();
    }
    startedTimeCount = false;
    owner.ElapsedStartWaitSeconds() = 0.0f;
    if (owner.Matching().IsMaster()) owner.SendRoomEvent(RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS);
}

void LobbyMatchingTimedMatchState::ShowRemainSeconds() const {
    // The last frame usually carries the elapsed time slightly past the full wait, so the
    // remainder is held at 0 instead of showing a negative time.
    const float remain = std::max(LobbyManager::DEFAULT_START_WAIT_SECONDS - owner.ElapsedStartWaitSeconds(), 0.0f);
    if (LobbyUIManager* ui = owner.UI()) ui->SetRemainStartWaitSeconds(remain);
}

void LobbyMatchingTimedMatchState::OnCompleteNeedMember() {
    // Every further join calls this again; without the check each newcomer would restart the
    // countdown.
    if (startedTimeCount) return;
    if (LobbyUIManager* ui = owner.UI()) {
        ui->ShowRoomDetailRemainingTime();
        ui->PlayRoomDetailCountSE();
    }
    owner.ElapsedStartWaitSeconds() = 0.0f;
    startedTimeCount = true;
}

// Only leaves a mark. The next Tick with a running count jumps to the end of the wait, so the full
// room takes the same way out as a count that ran down.
void LobbyMatchingTimedMatchState::OnCompleteFullMember() { isForceStart = true; }

void LobbyMatchingTimedMatchState::OnIncompleteNeedMember() {
    ResetCount();
    ShowRemainSeconds();
    // Takes back the lock that Tick may have set near the end of the count, so that the missing
    // places can be filled.
    owner.Matching().SetRoomLock(false);
}

// Called when the room changes owner. The elapsed time is left alone, so a new master goes on from
// the time already reached.
void LobbyMatchingTimedMatchState::TakeOverCountDownWaitSeconds() {
    // A master left alone has nobody to count for: the count starts again with the next member.
    if (owner.Matching().IsMaster() && owner.IsCompleteNeedMember()) startedTimeCount = true;
}

// Every connected member with a running count advances and shows the time locally, but only the
// master goes on to lock the room and send the sync event.
void LobbyMatchingTimedMatchState::Tick() {
    MatchingManager& matching = owner.Matching();
    if (!startedTimeCount || !matching.IsConnected()) return;
    float& elapsed = owner.ElapsedStartWaitSeconds();
    const float previous = elapsed;
    elapsed += Engine::World::Current()->time.deltaTime;
    if (isForceStart) {
        if (LobbyUIManager* ui = owner.UI()) ui->StopRoomDetailCountSE();
        elapsed = LobbyManager::DEFAULT_START_WAIT_SECONDS;
        isForceStart = false;
    }
    ShowRemainSeconds();
    // Lets the master through only when the count passes a whole second: 4.98 to 5.01 goes on, as
    // 4 is below 5, while 5.01 to 5.03 returns. This keeps the room traffic to about one event a
    // second instead of one a frame.
    if (!matching.IsMaster() || std::trunc(previous) >= std::trunc(elapsed) || !owner.IsRoomDetailActive()) return;
    const float remain = LobbyManager::DEFAULT_START_WAIT_SECONDS - elapsed;
    const Platform::Room* room = matching.GetRoom();
    // Closes the room for the final seconds, so nobody joins as the match is being decided. The
    // isOpen test avoids asking for the lock again at each later second.
    if (remain < ROOM_LOCK_REMAIN_SECONDS && room && room->isOpen) matching.SetRoomLock(true);
    owner.SendRoomEvent(RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS);
    // The master's count ends here, but the decision is made in the handler of the sync event.
    if (elapsed >= LobbyManager::DEFAULT_START_WAIT_SECONDS) startedTimeCount = false;
}

void LobbyMatchingTimedMatchState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        case MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS:
            // Syncs during the count need nothing more here; only one that finds the shared
            // elapsed time at the full wait ends it.
            if (owner.ElapsedStartWaitSeconds() < LobbyManager::DEFAULT_START_WAIT_SECONDS) break;
            startedTimeCount = false;
            if (owner.Matching().IsMaster()) {
                owner.Matching().SetRoomLock(true);
                // The master does not change state here either: it moves to Deciding like the
                // others, when DECIDE_ROOM reaches the base class.
                owner.SendRoomEvent(RoomCommand::CMD_DECIDE);
            }
            if (LobbyUIManager* ui = owner.UI()) ui->SetRoomDetailWaitForStartMessage();
            break;
        case MatchingEvent::CHANGE_ROOM_OWNER: TakeOverCountDownWaitSeconds(); break;
        default: LobbyMatchingMatchStateBase::OnNotifyMatchingEvent(e, parameters); break;
    }
}

// --- master's judgement -----------------------------------------------------------------------

void LobbyMatchingMasterJudgementMatchState::ShowRoomDetailUI() const {
    if (LobbyUIManager* ui = owner.UI()) ui->ShowMasterJudgementRoomDetailUI(owner.Matching().IsMaster(), owner.Player().RoomId());
}

void LobbyMatchingMasterJudgementMatchState::Enter() {
    ShowRoomDetailUI();
    owner.PlayWaitingNavigate();
    // Comes after the panel is shown, because it may enable the start control on that panel.
    SetUpRoomMember();
}

void LobbyMatchingMasterJudgementMatchState::OnCompleteNeedMember() {
    if (LobbyUIManager* ui = owner.UI()) ui->SetStartEnableRoomDetail(true);
}

void LobbyMatchingMasterJudgementMatchState::OnCompleteFullMember() { OnCompleteNeedMember(); }

void LobbyMatchingMasterJudgementMatchState::OnIncompleteNeedMember() {
    if (LobbyUIManager* ui = owner.UI()) ui->SetStartEnableRoomDetail(false);
}

void LobbyMatchingMasterJudgementMatchState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        case MatchingEvent::CHANGE_ROOM_OWNER:
            // What the panel shows depends on who is master, so it is built again for the new
            // owner and the start control is then enabled anew if enough members are present.
            ShowRoomDetailUI();
            if (owner.IsCompleteNeedMember()) OnCompleteNeedMember();
            break;
        case MatchingEvent::CHANGE_MATCHING_TIMED:
            // Listed first, then handed to the timed wait, whose Enter begins the countdown from
            // zero.
            owner.Matching().SetRoomVisible(true);
            owner.ChangeState(MatchingState::TimedMatching);
            break;
        default: LobbyMatchingMatchStateBase::OnNotifyMatchingEvent(e, parameters); break;
    }
}

} // namespace ZUNT::VR::Morv
