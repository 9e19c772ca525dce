/*
 * Gives the four room enums their enumerator names as text, and finds a member of a room by actor
 * id. The ToString overloads share nothing but their form: a switch that returns a string literal,
 * so the caller never frees the result and may keep it.
 */
#include "platform/rooms/RoomTypes.h"

namespace Platform {

const char* ToString(RpcRecipients recipients) {
    switch (recipients) {
        case RpcRecipients::All: return "All";
        case RpcRecipients::Others: return "Others";
        case RpcRecipients::MasterClient: return "MasterClient";
        case RpcRecipients::AllBuffered: return "AllBuffered";
        case RpcRecipients::OthersBuffered: return "OthersBuffered";
        case RpcRecipients::AllViaServer: return "AllViaServer";
        case RpcRecipients::AllBufferedViaServer: return "AllBufferedViaServer";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 7 here. The
    // switch has no default, so a compiler that warns about unhandled enumerators can point out a
    // newly added one.
    return "?";
}

const char* ToString(ReceiverGroup group) {
    switch (group) {
        case ReceiverGroup::Others: return "Others";
        case ReceiverGroup::All: return "All";
        case ReceiverGroup::MasterClient: return "MasterClient";
    }
    return "?";
}

const char* ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::DisconnectByClientLogic: return "DisconnectByClientLogic";
        case DisconnectCause::ExceptionOnConnect: return "ExceptionOnConnect";
        case DisconnectCause::ServerRefused: return "ServerRefused";
        case DisconnectCause::MaxConcurrentUsersReached: return "MaxConcurrentUsersReached";
        case DisconnectCause::ConnectionLost: return "ConnectionLost";
        case DisconnectCause::ServerTimeout: return "ServerTimeout";
        case DisconnectCause::NoBackend: return "NoBackend";
        case DisconnectCause::InvalidMessage: return "InvalidMessage";
    }
    return "?";
}

const char* ToString(RoomErrorCode code) {
    switch (code) {
        case RoomErrorCode::Ok: return "Ok";
        case RoomErrorCode::NotReady: return "NotReady";
        case RoomErrorCode::RoomNameTaken: return "RoomNameTaken";
        case RoomErrorCode::RoomNotFound: return "RoomNotFound";
        case RoomErrorCode::RoomFull: return "RoomFull";
        case RoomErrorCode::RoomClosed: return "RoomClosed";
        case RoomErrorCode::NoMatchingRoom: return "NoMatchingRoom";
        case RoomErrorCode::InvalidRequest: return "InvalidRequest";
    }
    return "?";
}

// Walks the members in list order and returns a pointer into that vector, so adding or removing
// members can leave the pointer dangling. With no match, an empty room included, the result is
// null.
const RoomMember* Room::FindMember(int actorId) const {
    for (const RoomMember& m : members)
        if (m.actorId == actorId) return &m;
    return nullptr;
}

} // namespace Platform
