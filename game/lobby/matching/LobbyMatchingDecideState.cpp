/*
 * Brings a decided room to the start of the match. Enter publishes this player's seat, and Tick,
 * on the master alone, sends the start command once the member list shows distinct seats. It
 * repeats the command at intervals until START_ROOM arrives, which pauses the message queue,
 * passes the members to the UI and returns the machine to Idle.
 */
#include "game/lobby/matching/LobbyMatchingDecideState.h"

#include <array>

#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace Props = LobbyRoomMemberProperties;

void LobbyMatchingDecideState::Enter() {
    // Clears the time of an earlier match, so the first start of this one goes out without waiting
    // for the interval.
    lastStartSentAt = -1.0;
    if (LobbyUIManager* ui = owner.UI()) ui->SetRoomDetailWaitForStartMessage();
    owner.SetPlayerProperty(Props::STATUS, std::string(Props::STATUS_STARTED_LOBBY_TALK));
    owner.SetPlayerProperty(Props::FISHING_INDEX, owner.Matching().GetPlayerIndex());
}

bool LobbyMatchingDecideState::HasDistinctSeats(const std::vector<Platform::RoomMember>& members) {
    std::array<bool, Props::SEAT_COUNT> taken{};
    for (const Platform::RoomMember& member : members) {
        const std::optional<int> seat = Props::FishingIndex(member);
        // Seats 0, 2, 1 pass; 0, 1, 1 fail at the third member, and so does a member with no seat
        // yet. The seat indexes the array unchecked, so FishingIndex must return only values below
        // SEAT_COUNT.
        if (!seat || taken[static_cast<std::size_t>(*seat)]) return false;
        taken[static_cast<std::size_t>(*seat)] = true;
    }
    return true;
}

void LobbyMatchingDecideState::Tick() {
    MatchingManager& matching = owner.Matching();
    if (!matching.IsMaster() || !HasDistinctSeats(matching.GetRoomMemberList())) return;
    const double now = Engine::World::Current()->time.unscaledTime;
    // After a start at 10.0 the ticks before 11.0 return here, and the first one from 11.0 on
    // sends again.
    if (lastStartSentAt >= 0.0 && now - lastStartSentAt < CMD_START_INTERVAL_SECONDS) return;
    lastStartSentAt = now;
    owner.SendRoomEvent(RoomCommand::CMD_START);
}

void LobbyMatchingDecideState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    if (e != MatchingEvent::START_ROOM) {
        LobbyMatchingState::OnNotifyMatchingEvent(e, parameters);
        return;
    }
    // The fishing scene resumes the queue once its own receivers are in place.
    Platform::RoomService::Of(*Engine::World::Current()).SetMessageQueueRunning(false);
    if (LobbyUIManager* ui = owner.UI()) {
        const MasterEvent* event = owner.CurrentEvent();
        ui->DecideRoom(owner.Matching().GetRoomMemberList(), event && event->type == EventType::Competition);
    }
    owner.OnFinishMatching();
    owner.ChangeState(LobbyMatchingStateMachine::MatchingState::Idle);
}

} // namespace ZUNT::VR::Morv
