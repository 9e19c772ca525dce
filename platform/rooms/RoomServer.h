#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomTypes.h"
#include "platform/rooms/ViewStream.h"

namespace Platform {

/// The room service's own side, in process: the lobby, the rooms, their
/// members and networked objects, and every rule that keeps one member from
/// acting for another. The in-process hub and the offline mode run one; the
/// network backend's server in server/ keeps the same rules.
///
/// It decides identity: actor ids, user ids, owners and the sender of every
/// message come from the connection a request arrived on. A request it will
/// not carry out is answered with "refused" and logged on its console.
class RoomServer {
public:
    using ConnectionId = int;
    /// Receives each notice with the connections it goes to, in order. It queues
    /// what it is handed and never calls back into the server.
    using Outbox = std::function<void(const std::vector<ConnectionId>& to, const RoomValue& notice)>;

    struct Options {
        /// Seed of the user ids it gives.
        std::uint32_t seed = 1;
        /// Connections beyond this are turned down; 0: no limit.
        int maxConnections = 0;
    };

    RoomServer(Outbox outbox, Options options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// A new connection; its "connected" (or "maxUsersReached" and
    /// "connectFailed") notice goes out at once.
    ConnectionId Open(const ConnectionSettings& settings);
    /// One request from that connection.
    void Handle(ConnectionId from, const RoomValue& request);
    /// One state update from that connection, typed: the same rules as a "stream"
    /// request. Its receivers get it through the update outbox when there is one
    /// (shared, as it stands), else as a "stream" notice through the outbox.
    void HandleStream(ConnectionId from, const StreamUpdate& update);
    using UpdateOutbox = std::function<void(const std::vector<ConnectionId>& to, const std::shared_ptr<const StreamUpdate>& update)>;
    void SetUpdateOutbox(UpdateOutbox updates) { updateOutbox = std::move(updates); }
    /// The connection is gone: its member leaves its room.
    void Close(ConnectionId connection);

    /// Turns every new connection down while false.
    void SetAcceptingConnections(bool accepting) { acceptingConnections = accepting; }
    /// The server's own log: refusals and malformed requests.
    Engine::Console console;

    // --- inspection (tests, tools) ----------------------------------------------------
    int ConnectionCount() const { return static_cast<int>(connections.size()); }
    std::vector<std::string> RoomNames() const;
    /// The owner of a live object (0: the master client), none when unknown.
    std::optional<int> OwnerOf(const std::string& roomName, int viewId) const;
    int ObjectCount(const std::string& roomName) const;

private:
    struct Connection;
    struct Member;
    struct BufferedCall;
    struct Object;
    struct ServerRoom;

    void Deliver(ConnectionId to, const RoomValue& notice);
    void Refuse(Connection& from, std::string_view request, const std::string& reason, const RoomValue& extra = {});
    void Malformed(Connection& from, const RoomValue& request, const std::string& problem);

    void HandleLobby(Connection& c, const std::string& type, const RoomValue& request);
    void HandleRoomRequest(Connection& c, const std::string& type, const RoomValue& request);
    void HandleInRoom(Connection& c, ServerRoom& room, const std::string& type, const RoomValue& request);

    void CreateRoom(Connection& c, std::string name, const RoomValue& options, const RoomValue& member,
                    std::string_view failNotice);
    void JoinRoom(Connection& c, ServerRoom& room, const RoomValue& member, bool created,
                  std::string_view failNotice);
    void LeaveRoom(Connection& c, bool notify);
    void SendJoined(Connection& c, ServerRoom& room, bool created);
    void SendRoomList(Connection* only);
    RoomValue ListEntry(const ServerRoom& room) const;
    void BroadcastRoom(ServerRoom& room, const RoomValue& notice, ConnectionId except = 0);
    /// lobbyKeys: the room's listed keys, whose values together stay within the listing's limit.
    void ApplyProperties(Connection& c, RoomValue& target, const RoomValue& changes, RoomValue& applied,
                         std::string_view request, const std::vector<std::string>* lobbyKeys = nullptr);
    void RemoveObject(ServerRoom& room, int viewId);
    void ForgetCalls(ServerRoom& room, const std::vector<BufferedCall>& calls);
    void KeepCall(Connection& c, ServerRoom& room, int viewId, const RoomValue& notice);

    void Instantiate(Connection& c, ServerRoom& room, const RoomValue& request);
    void DestroyObject(ServerRoom& room, int viewId);
    void Rpc(Connection& c, ServerRoom& room, const RoomValue& request);
    void Stream(Connection& c, ServerRoom& room, const RoomValue& request);
    /// Whether the member may stream the view; refused (and logged) when not.
    bool MayStream(Connection& c, ServerRoom& room, int viewId);
    /// The room's members but one, in the scratch list.
    const std::vector<ConnectionId>& MembersBut(const ServerRoom& room, ConnectionId except);
    int EffectiveOwner(const ServerRoom& room, int viewId) const;
    int MasterOf(const ServerRoom& room) const;
    ServerRoom* RoomOf(const Connection& c);
    std::string NewUserId();

    Outbox outbox;
    UpdateOutbox updateOutbox;
    std::vector<ConnectionId> recipients;  // a broadcast's, kept for its capacity
    Options options;
    bool acceptingConnections = true;
    std::map<ConnectionId, std::unique_ptr<Connection>> connections;
    std::map<std::string, std::unique_ptr<ServerRoom>> rooms;  // key: game version + "\n" + name
    ConnectionId nextConnectionId = 1;
    int nextRoomNumber = 1;
    std::uint64_t nextRoomSequence = 1;
    std::uint64_t randomState;
};

} // namespace Platform
