#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/rooms/RoomTypes.h"
#include "platform/rooms/RoomValue.h"

namespace Platform {

/// A received notice: shared and never changed, so one decoded value serves every
/// client that receives it (the hub's worlds read the same value, none can alter it).
using RoomNotice = std::shared_ptr<const RoomValue>;

/// One connection of a room client to a room service: the part a backend
/// provides. RoomService owns one per connection attempt and talks to it on
/// the main thread only; a backend that works on another thread (the network
/// backend) hands messages across itself.
///
/// The contract:
/// - Open starts connecting and returns at once; the outcome arrives later as a
///   received notice: "connected", or "connectFailed" (after which the transport
///   is dead).
/// - Send hands one request (see RoomProtocol.h) to the service. It never
///   answers inside the call; answers are received later.
/// - Receive moves every notice received since the last call, in the order the
///   service sent them, to the end of out. A connection that breaks yields a
///   "connectionLost" notice and nothing after it.
/// - Close ends the connection; nothing is received after it and Send is ignored.
class RoomTransport {
public:
    virtual ~RoomTransport() = default;

    virtual void Open(const ConnectionSettings& settings) = 0;
    virtual void Send(const RoomValue& request) = 0;
    virtual void Receive(std::vector<RoomNotice>& out) = 0;
    virtual void Close() = 0;
    /// The offline backend: the client is its own service, connected from the start.
    virtual bool IsOffline() const { return false; }
};

/// Makes a fresh transport for each connection attempt.
using RoomTransportFactory = std::function<std::unique_ptr<RoomTransport>()>;

} // namespace Platform
