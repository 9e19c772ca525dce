/*
 * Gets a room service connection and then picks the kind of room search. With a connection in
 * place Enter goes straight on; otherwise it only issues the request, and the JOIN_LOBBY event
 * takes up the same path later. A failed connection is reported through the owner.
 */
#include "game/lobby/matching/LobbyMatchingConnectState.h"

#include "game/foundation/room/MatchingManager.h"
#include "game/foundation/userdata/PlayerData.h"
#include "game/lobby/matching/LobbyMatchingStateMachine.h"
#include "game/lobby/matching/LobbyRoomMemberProperties.h"

namespace ZUNT::VR::Morv {

using MatchingState = LobbyMatchingStateMachine::MatchingState;

void LobbyMatchingConnectState::Enter() {
    MatchingManager& matching = owner.Matching();
    if (matching.IsConnected()) {
        OnConnectionReady();
        return;
    }
    matching.Connect();
}

void LobbyMatchingConnectState::OnNotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    switch (e) {
        case MatchingEvent::FAILED_TO_CONNECTION:
            owner.OnErrorPrepareRoom(LobbyMatchingStateMachine::LOBBY_MAP_ERROR_MULTI_PLAY_CONNECTION);
            break;
        case MatchingEvent::JOIN_LOBBY: OnConnectionReady(); break;
        default: LobbyMatchingState::OnNotifyMatchingEvent(e, parameters); break;
    }
}

void LobbyMatchingConnectState::OnConnectionReady() {
    // Overwrites a seat left from an earlier room. While two members still hold 0,
    // HasDistinctSeats in the deciding state cannot pass.
    owner.SetPlayerProperty(LobbyRoomMemberProperties::FISHING_INDEX, 0);
    owner.ChangeState(owner.Player().RoomId().empty() ? MatchingState::SearchRandomRoom : MatchingState::SearchIdSpecifiedRoom);
}

} // namespace ZUNT::VR::Morv
