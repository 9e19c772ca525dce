#pragma once

#include <cstdint>
#include <string>

#include "platform/rooms/RoomTypes.h"

namespace Platform {

/// Receives the room service's reports. Every call is made from the world's
/// per-frame dispatch (RoomService::Dispatch, in the poll phase), one report at
/// a time, never from inside the request that caused it. The defaults do nothing.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;

    /// The transport connection is up (comes before OnConnectedToMaster).
    virtual void OnConnectedToService() {}
    /// The service accepts requests; the default lobby is joined next, by itself.
    virtual void OnConnectedToMaster() {}
    /// The connection is gone (after a Disconnect, a lost connection, or offline mode ending by Disconnect).
    virtual void OnDisconnectedFromService() {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    /// RoomService::RoomList changed.
    virtual void OnReceivedRoomListUpdate() {}
    /// This client created the room; OnJoinedRoom follows.
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    /// Also when the room is lost with the connection.
    virtual void OnLeftRoom() {}
    virtual void OnMemberConnected(const RoomMember& /*member*/) {}
    /// The member as it was; its objects are already destroyed.
    virtual void OnMemberDisconnected(const RoomMember& /*member*/) {}
    /// Only the changed keys (a removed key has a null value).
    virtual void OnRoomPropertiesChanged(const RoomValue& /*changes*/) {}
    virtual void OnMemberPropertiesChanged(const RoomMember& /*member*/, const RoomValue& /*changes*/) {}
    virtual void OnMasterClientSwitched(const RoomMember& /*newMaster*/) {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRandomJoinFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnFailedToConnectToService(DisconnectCause /*cause*/) {}
    /// An established connection broke; OnLeftRoom (when in a room) and OnDisconnectedFromService follow.
    virtual void OnConnectionFail(DisconnectCause /*cause*/) {}
    /// Comes before OnFailedToConnectToService(MaxConcurrentUsersReached).
    virtual void OnMaxConcurrentUsersReached() {}
    /// A room event raised by a member (RoomService::RaiseEvent).
    virtual void OnRoomEvent(std::uint8_t /*eventCode*/, const RoomValue& /*content*/, const RoomMember& /*sender*/) {}
};

} // namespace Platform
