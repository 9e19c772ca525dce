#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rooms/RoomTransport.h"

namespace Platform {

/// Where the room server is and how long its answers may take.
struct NetworkRoomSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 2567;
    /// Longest wait for a matchmaking answer or a WebSocket handshake.
    std::chrono::milliseconds requestTimeout{10000};
    /// A room connection that hears nothing for this long (the client pings at half of it) is lost.
    std::chrono::milliseconds idleTimeout{20000};
};

/// The network backend: connections to the room server in server/ (Colyseus),
/// each a WebSocket client on Boost.Beast running on its own network thread.
///
/// A connection's identity comes from the server ("/morv/connect"); the lobby
/// is Colyseus's built-in lobby room, and game rooms are entered with seat
/// reservations from the game's matchmaking routes, then the room's WebSocket.
/// Requests are the messages of RoomProtocol.h: those that concern the lobby and
/// room membership become matchmaking calls and joins, the rest travel inside
/// the room as Colyseus room messages with MessagePack payloads. What the server
/// sends is decoded on the network thread and handed, in order, to the main
/// thread's Receive. A connection that breaks yields "connectionLost" with its
/// cause.
class NetworkRoomBackend {
public:
    explicit NetworkRoomBackend(NetworkRoomSettings settings = {});
    ~NetworkRoomBackend();
    NetworkRoomBackend(const NetworkRoomBackend&) = delete;
    NetworkRoomBackend& operator=(const NetworkRoomBackend&) = delete;

    /// The backend for RoomService::SetOnlineBackend. Its connections may outlive this object.
    RoomTransportFactory Backend();
    const NetworkRoomSettings& Settings() const;

    /// Waits until every request sent so far through this backend's live
    /// connections has been carried out by the server and everything the server
    /// sent because of them (or of a connection that ended) to those connections
    /// has arrived, ready for the next Receive. Tests and benchmarks step worlds
    /// against a real server with it; false when the wait ran out. everyConnection:
    /// wait for every live connection's round trip even when none sent anything
    /// (connections of another backend may have sent to these).
    bool Settle(std::chrono::milliseconds timeout = std::chrono::seconds(10), bool everyConnection = false);

    /// Room messages written and read by this backend's connections so far.
    std::uint64_t MessagesSent() const;
    std::uint64_t MessagesReceived() const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared;
};

} // namespace Platform
