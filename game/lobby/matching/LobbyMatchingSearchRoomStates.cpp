// The two room searches and what they share.

#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/matching/LobbyMatchingSearchIdSpecifiedRoomState.h"
#include "game/lobby/matching/LobbyMatchingSearchRandomRoomState.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"

namespace ZUNT::VR::Morv {

using Machine = LobbyMatchingStateMachine;
using MatchingState = Machine::MatchingState;
using MatchingType = Machine::MatchingType;

namespace {

Platform::RoomValue RoomProperties(int eventId, MatchingType type) {
    // The type is stored as an integer because JoinedRoomType accepts nothing else; the two must
    // change together.
    return Platform::RoomValue{{std::string(Machine::ROOM_PROPERTY_EVENT_ID), eventId},
                               {std::string(Machine::ROOM_PROPERTY_TYPE), static_cast<int>(type)}};
}

/// The joined room's "Type"; a value that is no matching type reads as a timed room.
MatchingType JoinedRoomType(const MatchingManager& matching) {
    const Platform::Room* room = matching.GetRoom();
    if (!room || !room->customProperties.is_object()) return MatchingType::TimedMatching;
    auto it = room->customProperties.find(std::string(Machine::ROOM_PROPERTY_TYPE));
    // The kind of value is checked before it is read, so a type stored as text falls through to
    // the timed room. Reading it as long long keeps an oversized number from being cut down to a
    // matching one.
    if (it != room->customProperties.end() && it->is_number_integer() &&
        it->get<long long>() == static_cast<int>(MatchingType::MasterJudgementMatching))
        return MatchingType::MasterJudgementMatching;
    return MatchingType::TimedMatching;
}

} // namespace

// Both searches call this before they ask for a room, so the level and avatar are already set when
// the join happens.
void LobbyMatchingSearchRoomStateBase::Enter() {
    const PlayerData& player = owner.Player();
    owner.SetPlayerProperty(LobbyRoomMemberProperties::LEVEL, player.Level());
    owner.SetPlayerProperty(LobbyRoomMemberProperties::AVATAR_SETTINGS, player.AvatarSettings().ToJSON());
}

void LobbyMatchingSearchRoomStateBase::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        case MatchingEvent::CREATE_ROOM_FAILED: owner.OnErrorPrepareRoom(Machine::LOBBY_MAP_ERROR_ROOM_JOIN); break;
        case MatchingEvent::JOIN_ROOM:
            // The lobby's loading window and old avatars are cleared before ChangeState, since the
            // wait's Enter puts its own panel and members on the UI. Without a UI the state still
            // changes.
            if (LobbyUIManager* ui = owner.UI()) {
                ui->JoinRoom();
                ui->HideLoadingWindow({}, true);
                ui->CleanupRoomAvatars();
            }
            owner.ChangeState(JoinedRoomType(owner.Matching()) == MatchingType::MasterJudgementMatching
                                  ? MatchingState::MasterJudgementMatching
                                  : MatchingState::TimedMatching);
            break;
        default: LobbyMatchingState::OnNotifyMatchingEvent(e, parameters); break;
    }
}

void LobbyMatchingSearchRandomRoomState::Enter() {
    LobbyMatchingSearchRoomStateBase::Enter();
    // Filters by event id alone, the same key that the room made below lists for the lobby. The
    // two places must keep naming the same key.
    owner.Matching().JoinRandomRoom(Platform::RoomValue{{std::string(Machine::ROOM_PROPERTY_EVENT_ID), owner.EventId()}},
                                    Machine::PLAYER_MAX);
}

void LobbyMatchingSearchRandomRoomState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        // Finding no room is a normal outcome here, not an error: the player opens a listed timed
        // room that later random searches for this event can find. Success comes back as JOIN_ROOM
        // and failure as CREATE_ROOM_FAILED, both handled in the base class.
        case MatchingEvent::RANDOM_JOIN_ROOM_FAILED: {
            Platform::RoomOptions options;
            options.maxPlayers = Machine::PLAYER_MAX;
            options.isOpen = true;
            options.isVisible = true;
            options.publishUserId = true;
            options.customRoomProperties = RoomProperties(owner.EventId(), MatchingType::TimedMatching);
            options.customRoomPropertiesForLobby = {std::string(Machine::ROOM_PROPERTY_EVENT_ID)};
            owner.Matching().CreateRoom("", options);
            break;
        }
        case MatchingEvent::JOIN_ROOM_FAILED: owner.OnErrorPrepareRoom(Machine::LOBBY_MAP_ERROR_ROOM_JOIN); break;
        default: LobbyMatchingSearchRoomStateBase::OnNotifyMatchingEvent(e, parameters); break;
    }
}

void LobbyMatchingSearchIdSpecifiedRoomState::Enter() {
    LobbyMatchingSearchRoomStateBase::Enter();
    const int eventId = owner.EventId();
    // Players with the same event and room id work out the same name, so the first one makes the
    // room and the rest join it. The event id is listed for the lobby even though the room starts
    // unlisted, because the wait may make it visible later and random searches filter on that id.
    owner.Matching().CreateOrJoinRoom(Machine::GenerateRoomName(eventId, owner.Player().RoomId()), false, Machine::PLAYER_MAX,
                                      RoomProperties(eventId, MatchingType::MasterJudgementMatching),
                                      {std::string(Machine::ROOM_PROPERTY_EVENT_ID)});
}

void LobbyMatchingSearchIdSpecifiedRoomState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    // Handled before the base class, which has no case for a failed join, so that this search can
    // show its own message. A failed creation still goes to the shared room error.
    if (e == MatchingEvent::JOIN_ROOM_FAILED) {
        owner.OnErrorPrepareRoom(Machine::LOBBY_MAP_ID_SPECIFIED_MATCHING_FAILD_MESSAGE);
        return;
    }
    LobbyMatchingSearchRoomStateBase::OnNotifyMatchingEvent(e, parameters);
}

} // namespace ZUNT::VR::Morv
