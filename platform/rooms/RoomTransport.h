#pragma once

#include <functional>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/rooms/RoomTypes.h"
#include "platform/rooms/RoomValue.h"
#include "platform/rooms/ViewStream.h"

namespace Platform {

/// A received notice: shared and never changed, so one decoded value serves every
/// client that receives it (the hub's worlds read the same value, none can alter it).
/// Either a protocol message, or a state update the hub carried typed.
class RoomNotice {
public:
    RoomNotice() = default;
    RoomNotice(std::nullptr_t) {}
    RoomNotice(std::shared_ptr<const RoomValue> message) : message(std::move(message)) {}
    RoomNotice(std::shared_ptr<const StreamUpdate> update) : update(std::move(update)) {}

    explicit operator bool() const { return message || update; }
    /// The protocol message; null for a typed state update.
    const RoomValue* Message() const { return message.get(); }
    /// The typed state update; null for a protocol message.
    const StreamUpdate* Update() const { return update.get(); }
    /// The protocol message (a typed update as the "stream" notice it stands for).
    RoomValue ToMessage() const;

private:
    std::shared_ptr<const RoomValue> message;
    std::shared_ptr<const StreamUpdate> update;
};

inline RoomValue RoomNotice::ToMessage() const {
    if (message) return *message;
    if (!update) return RoomValue();
    RoomValue notice = ToStreamRequest(*update);
    notice["sender"] = update->sender;
    return notice;
}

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
    /// Hands one state update to the service: as a "stream" request unless the
    /// backend carries updates typed.
    virtual void SendStream(const StreamUpdate& update) { Send(ToStreamRequest(update)); }
    virtual void Receive(std::vector<RoomNotice>& out) = 0;
    virtual void Close() = 0;
    /// The offline backend: the client is its own service, connected from the start.
    virtual bool IsOffline() const { return false; }
};

/// Makes a fresh transport for each connection attempt.
using RoomTransportFactory = std::function<std::unique_ptr<RoomTransport>()>;

} // namespace Platform
