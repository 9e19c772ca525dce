#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/RoomValue.h"

namespace Platform {

class NetworkObjectView;

/// Who receives a remote call.
enum class RpcRecipients {
    All = 0,          ///< every client of the room; the sender's copy runs inside the send
    Others = 1,       ///< every client but the sender
    MasterClient = 2, ///< the master client only; inside the send when the sender is the master
    AllBuffered = 3,  ///< as All, and kept for members who join later while the object lives
    OthersBuffered = 4,
    AllViaServer = 5, ///< every client, the sender too, in the order the service received them
    AllBufferedViaServer = 6,
};
const char* ToString(RpcRecipients recipients);

/// Who receives a room event.
enum class ReceiverGroup { Others = 0, All = 1, MasterClient = 2 };
const char* ToString(ReceiverGroup group);

/// Why a connection ended or never came up.
enum class DisconnectCause {
    None = 0,
    DisconnectByClientLogic,  ///< this client asked to disconnect
    ExceptionOnConnect,       ///< the service could not be reached
    ServerRefused,            ///< the service turned the connection down
    MaxConcurrentUsersReached,
    ConnectionLost,           ///< an established connection broke
    ServerTimeout,
    NoBackend,                ///< no online backend is configured
    InvalidMessage,           ///< the other side sent what the protocol does not allow
};
const char* ToString(DisconnectCause cause);

/// Error codes of failed room operations (element 0 of a failure's [code, message]).
enum class RoomErrorCode {
    Ok = 0,
    NotReady = 1,         ///< not connected, or another room operation is under way
    RoomNameTaken = 2,
    RoomNotFound = 3,
    RoomFull = 4,
    RoomClosed = 5,
    NoMatchingRoom = 6,   ///< a random join found no room
    InvalidRequest = 7,
};
const char* ToString(RoomErrorCode code);

/// One member of a room. Actor ids are given by the service, unique in the
/// room and never reused there; 1 is the first member to enter.
struct RoomMember {
    int actorId = -1;
    std::string name;
    /// Empty for other members when the room does not publish user ids.
    std::string userId;
    RoomValue properties = RoomValue::object();
    bool isLocal = false;

    bool IsValid() const { return actorId > 0; }
};

/// How a room is made.
struct RoomOptions {
    bool isOpen = true;      ///< others may join
    bool isVisible = true;   ///< listed in the lobby and found by random joins
    /// 0: no limit (up to 255).
    std::uint8_t maxPlayers = 0;
    bool publishUserId = true;
    RoomValue customRoomProperties = RoomValue::object();
    /// The property keys the lobby's room list shows.
    std::vector<std::string> customRoomPropertiesForLobby;
};

/// A room as the lobby's room list shows it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
    /// Only the lobby-listed keys.
    RoomValue customProperties = RoomValue::object();
};

/// The room this client is in, as the service last reported it.
struct Room {
    std::string name;
    bool isOpen = true;
    bool isVisible = true;
    std::uint8_t maxPlayers = 0;
    bool publishUserId = true;
    RoomValue customProperties = RoomValue::object();
    std::vector<std::string> propertiesListedInLobby;
    int masterClientId = -1;
    /// In the order the service lists them.
    std::vector<RoomMember> members;

    int PlayerCount() const { return static_cast<int>(members.size()); }
    const RoomMember* FindMember(int actorId) const;
};

/// Where a received creation, state update or remote call came from.
struct RoomMessageInfo {
    /// The member who sent it (as this client knows it; invalid when it has left). Valid
    /// during the call only: copy it to keep it.
    const RoomMember& sender;
    /// Seconds on the sender's clock when it was sent.
    double timestamp = 0.0;
    /// The view it concerns; valid during the call only.
    NetworkObjectView* view = nullptr;
};

/// What a connection asks the service for.
struct ConnectionSettings {
    /// Clients only meet clients of the same game version.
    std::string gameVersion;
    /// The member name to start with.
    std::string memberName;
};

} // namespace Platform
