#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rooms/RoomServer.h"
#include "platform/rooms/RoomTransport.h"

namespace Platform {

/// The in-process room service: several worlds of one process meet in its
/// rooms, as multi-client tests run a whole room of players. It plays the
/// server's part with a RoomServer, so identity is its own: actor ids and the
/// sender of every message come from the hub, never from a client.
///
/// Messages cross as MessagePack bytes, like the network's, so nothing but
/// serialised values passes between worlds; state updates, the bulk of a
/// match's traffic, cross typed instead (the values as the owner wrote them,
/// one shared copy that no receiver can change) and count no bytes. A request is handled when it is
/// sent; what it causes waits in each receiver's queue until that world's next
/// dispatch, at a frame boundary. Stepping the worlds in a fixed order makes a
/// run deterministic.
///
/// Outlives the worlds that use it.
class RoomHub {
public:
    explicit RoomHub(RoomServer::Options options = {});
    ~RoomHub();
    RoomHub(const RoomHub&) = delete;
    RoomHub& operator=(const RoomHub&) = delete;

    /// The backend for RoomService::SetOnlineBackend.
    RoomTransportFactory Backend();

    RoomServer& Server() { return *server; }

    /// Breaks a connection as a network failure would: its client is told
    /// "connectionLost" with the cause and the member leaves its room.
    /// Connections are numbered from 1 in the order they were opened.
    void DropConnection(RoomServer::ConnectionId connection, DisconnectCause cause = DisconnectCause::ConnectionLost);
    /// The connection of the most recent Open.
    RoomServer::ConnectionId LastConnection() const { return lastConnection; }
    /// Hands a request to the server as if that connection had sent it, bypassing
    /// every check of the client (tests of the server's own rules).
    void SendRaw(RoomServer::ConnectionId from, const RoomValue& request);

    /// Messages and bytes that crossed so far, both ways (typed updates add no bytes).
    std::uint64_t MessageCount() const { return messageCount; }
    std::uint64_t ByteCount() const { return byteCount; }

private:
    class Link;
    friend class Link;

    void Deliver(const std::vector<RoomServer::ConnectionId>& to, const RoomValue& notice);
    /// The message as the other side sees it: encoded, counted, decoded.
    std::optional<RoomValue> Cross(const RoomValue& message);

    std::unique_ptr<RoomServer> server;
    Link* opening = nullptr;  // the link whose Open is running
    std::map<RoomServer::ConnectionId, Link*> links;
    std::vector<Link*> deliveryScratch;  // a notice's receivers, kept for its capacity
    std::vector<std::uint8_t> crossingBytes;  // the message being crossed, kept for its capacity
    RoomServer::ConnectionId lastConnection = 0;
    std::uint64_t messageCount = 0;
    std::uint64_t byteCount = 0;
};

/// The offline backend: a private service of one client, connected from the start.
std::unique_ptr<RoomTransport> MakeOfflineTransport();

} // namespace Platform
