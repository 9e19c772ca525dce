#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/rooms/NetworkObjectView.h"
#include "platform/rooms/RoomCallbacks.h"
#include "platform/rooms/RoomProtocol.h"
#include "platform/rooms/RoomTransport.h"
#include "platform/rooms/RoomTypes.h"

namespace Engine {
class World;
class SceneObject;
} // namespace Engine

namespace Platform {

/// The realtime room service client of one world: connection, lobby, rooms,
/// members and their properties, networked objects, remote calls, state
/// streams, ownership and room events. One interface over every backend: the
/// offline mode (the client is its own service), the in-process hub (several
/// worlds of one process in one room) and the network.
///
/// Everything is asynchronous. A request returns at once; the service's answer
/// and every change it reports arrive as messages that Dispatch applies, in the
/// order the service sent them, at the start of each frame (the poll phase),
/// calling the RoomCallbacks and the views' handlers from there. The queries
/// answer from the state the last dispatch left. The two exceptions are the
/// promises of the game's remote-call convention: a call to All (or to
/// MasterClient from the master client) runs this client's own handlers inside
/// the send, and an instantiation makes this client's copy before it returns.
///
/// State updates of the views this client owns are written at the send rate, at
/// the end of the frame. Pausing the incoming queue holds every received message
/// until it runs again.
///
/// An object message that arrives before its object can take it (a creation
/// whose template this world lacks, a call, update or change of owner for a
/// view it does not have, such as a scene view of a scene still loading) waits
/// until it can be delivered, and so does everything its sender sends after it
/// and everything for the same view, so each sender's order holds. It is
/// dropped, with a warning, only when it can never be delivered: its view was
/// destroyed, the room was left, or it has waited HOLD_LIMIT_SECS of running
/// queue.
class RoomService {
public:
    /// How long (unscaled seconds while the queue runs) an object message may wait for its object.
    static constexpr double HOLD_LIMIT_SECS = 10.0;

    explicit RoomService(Engine::World& world);
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    /// The world's room service, made on first use.
    static RoomService& Of(Engine::World& world);

    // --- backend ----------------------------------------------------------------------
    /// What Connect uses: a maker of transports to the hub or the network. Without
    /// one, Connect fails (OnFailedToConnectToService with NoBackend).
    void SetOnlineBackend(RoomTransportFactory factory);
    bool HasOnlineBackend() const { return static_cast<bool>(onlineBackend); }

    // --- reports ----------------------------------------------------------------------
    /// The target receives every report until removed; targets run in the order added.
    int AddCallbacks(RoomCallbacks& target);
    void RemoveCallbacks(int id);

    // --- connection -------------------------------------------------------------------
    /// Connects to the online backend; OnConnectedToService and OnConnectedToMaster
    /// follow, then the default lobby is joined (OnJoinedLobby).
    void Connect(const ConnectionSettings& settings);
    /// Connects again with the last settings, when disconnected.
    void Reconnect();
    /// Leaves the room (OnLeftRoom) and ends the connection (OnDisconnectedFromService).
    /// In offline mode it ends offline mode.
    void Disconnect();
    /// Connected to the service and ready for requests; always true in offline mode.
    bool IsConnected() const;
    /// A connection is being made.
    bool IsConnecting() const { return state == State::Connecting; }
    /// Offline mode: the client is its own service, alone in its rooms. Turning it
    /// on ends an online connection; turning it off leaves the offline room
    /// (OnLeftRoom) without a disconnection report.
    void SetOfflineMode(bool offline);
    bool IsOfflineMode() const { return offlineMode; }
    /// State updates per second of the views this client owns.
    void SetSendRate(int perSecond);
    int SendRate() const { return sendRate; }
    /// Join the default lobby after connecting (on by default; not in offline mode).
    void SetAutoJoinLobby(bool value) { autoJoinLobby = value; }
    /// The user id the service gave this client; empty before the first connection.
    const std::string& UserId() const { return localMember.userId; }
    const ConnectionSettings& Settings() const { return settings; }

    // --- the local member -------------------------------------------------------------
    /// Name, user id and properties; its actor id while in a room.
    const RoomMember& LocalMember() const { return localMember; }
    void SetLocalName(std::string name);
    /// Sets (a null value removes) keys of the local member's properties and
    /// publishes the change. Values above RoomProtocol::MAX_PROPERTY_VALUE_BYTES are
    /// refused with a warning.
    void SetLocalMemberProperties(const RoomValue& changes);

    // --- lobby ------------------------------------------------------------------------
    void JoinLobby(std::string_view lobbyName = {});
    void LeaveLobby();
    bool InLobby() const { return inLobby; }
    /// The rooms of the lobby, as last received.
    const std::vector<RoomInfo>& RoomList() const { return roomList; }

    // --- rooms ------------------------------------------------------------------------
    /// An empty name lets the service choose one. OnCreatedRoom and OnJoinedRoom,
    /// or OnCreateRoomFailed, follow.
    void CreateRoom(std::string_view name, const RoomOptions& options);
    /// OnJoinedRoom or OnJoinRoomFailed.
    void JoinRoom(std::string_view name);
    /// Joins the room of that name, or creates it with the options.
    void JoinOrCreateRoom(std::string_view name, const RoomOptions& options);
    /// Joins the oldest open, visible room that has every expected property value and,
    /// unless expectedMaxPlayers is 0, that maximum. OnRandomJoinFailed when none.
    void JoinRandomRoom(const RoomValue& expectedProperties, std::uint8_t expectedMaxPlayers);
    /// OnLeftRoom; back in the lobby afterwards when the lobby is joined by itself.
    void LeaveRoom();
    bool InRoom() const { return room.has_value(); }
    /// The current room, or null. Valid until the next dispatch.
    const Room* CurrentRoom() const { return room ? &*room : nullptr; }
    /// The local member's actor id; -1 outside a room.
    int LocalActorId() const { return room ? localMember.actorId : -1; }
    bool IsMasterClient() const;
    /// A member of the current room, or null.
    const RoomMember* FindMember(int actorId) const;
    /// Master client only: closes the room to joiners or opens it again.
    void SetRoomOpen(bool open);
    /// Master client only: lists the room in the lobby or hides it.
    void SetRoomVisible(bool visible);
    /// Sets (a null value removes) room properties; the same size limit as members'.
    void SetRoomProperties(const RoomValue& changes);

    // --- incoming queue ---------------------------------------------------------------
    /// While paused, received messages are held and nothing is reported.
    void SetMessageQueueRunning(bool running) { queueRunning = running; }
    bool IsMessageQueueRunning() const { return queueRunning; }
    /// Object messages received and waiting for their object (see the class comment).
    std::size_t WaitingCount() const { return waiting.size(); }

    // --- networked objects ------------------------------------------------------------
    /// Makes the template's object on every client of the room, owned by this
    /// member; this client's copy is made, and told, before the call returns.
    /// Null (with an error) outside a room or when the template does not exist.
    Engine::SceneObject* Instantiate(std::string_view templatePath, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation, int group = 0,
                                     RoomValue data = nullptr);
    /// The same as a room object: master client only; it stays when its creator
    /// leaves and belongs to the master client until ownership passes to a member.
    Engine::SceneObject* InstantiateRoomObject(std::string_view templatePath, const Engine::Vector3& position,
                                               const Engine::Quaternion& rotation, int group = 0,
                                               RoomValue data = nullptr);
    /// Removes the object from every client. Only its owner may, or the master
    /// client for a room object; anything else is refused with an error.
    void Destroy(NetworkObjectView& view);
    /// Removes every object this member created, from every client.
    void DestroyLocalMemberObjects();
    /// The live view of that id on this client, or null.
    NetworkObjectView* FindView(int viewId) const;

    // --- remote calls, ownership, events (views call these) ---------------------------
    /// Nothing is sent while not connected. See NetworkObjectView::RPC.
    void SendRpc(NetworkObjectView& view, std::string_view method, RpcRecipients target, RoomValue parameters);
    void RequestOwnership(NetworkObjectView& view);
    /// Owner only (refused with an error otherwise).
    void TransferOwnership(NetworkObjectView& view, int actorId);
    /// A reliable room event to a receiver group; OnRoomEvent on each receiver.
    void RaiseEvent(std::uint8_t eventCode, RoomValue content, ReceiverGroup group);

    // --- the frame --------------------------------------------------------------------
    /// Applies every received message (unless the queue is paused) and reports
    /// them. Runs in the world's poll phase; callable directly (benchmarks).
    void Dispatch();

    /// Hands a request to the service as it stands, past every check of this client:
    /// for tests of the service's own rules (see RoomProtocol.h for the requests).
    void SendUnchecked(const RoomValue& request) { Send(request); }

    /// A scene view came to life or went away (NetworkObjectView calls these).
    void RegisterSceneView(NetworkObjectView& view);
    void UnregisterView(NetworkObjectView& view);

private:
    enum class State { Disconnected, Connecting, Connected };

    void Send(RoomValue request);
    /// A report made by this client itself, delivered with the next dispatch.
    void QueueLocal(RoomValue notice);
    void Handle(const RoomValue& notice);
    void HandleRoomNotice(const std::string& type, const RoomValue& notice);
    void HandleObjectNotice(const std::string& type, const RoomValue& notice);
    /// A state update the hub carried typed.
    void HandleUpdate(const StreamUpdate& update);
    /// An arrived state update for the view (none when gone), read by its observed components.
    void ReadUpdate(NetworkObjectView* view, int viewId, const RoomMember& sender, ViewStream& stream, double time);
    /// Delivers the object message now, or puts it among the waiting ones.
    void DeliverOrWait(const std::string& type, const RoomValue& notice);
    /// Whether the object message cannot be delivered to its object yet.
    bool TargetMissing(const std::string& type, const RoomValue& notice) const;
    /// Delivers, in order, every waiting message that can be delivered now; drops the expired ones.
    void ReleaseWaiting();
    /// Counts the frame's time for every waiting message (once per frame) and drops the expired.
    void AgeWaiting();
    void EnterRoom(const RoomValue& notice);
    /// Forgets the room: instantiated copies destroyed, scene views back with the master client.
    void ForgetRoom();
    /// Closes the transport and forgets the connection's state, without reporting.
    void EndConnection();
    /// Calls every report target, each guarded so that a failing one stops nothing.
    template <class F>
    void Report(F&& call);
    /// Connected, out of rooms, no other room request under way; else a failure of that notice is queued.
    bool ReadyForRoomRequest(std::string_view failNotice);

    void SendTick();
    void WriteStreams();
    Engine::SceneObject* MakeObject(std::string_view templatePath, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation, bool roomObject, int group, RoomValue data);
    NetworkObjectView* SetUpView(Engine::SceneObject& object, int viewId, int ownerId, int creatorId, RoomValue data,
                                 std::string_view templatePath);
    void TellInstantiated(NetworkObjectView& view, const RoomMessageInfo& info);
    /// Makes another member's object from its creation notice.
    void Spawn(const RoomValue& notice);
    void RunRpc(NetworkObjectView& view, std::string_view method, const RoomValue& parameters, const RoomMember& sender,
                double time);
    int NextViewId(bool roomObject);
    /// The changes without the values that are too big (refused with one warning).
    RoomValue WithinSizeLimit(const RoomValue& changes, std::string_view whose);
    RoomMember MemberFromMessage(const RoomValue& value) const;
    /// The member who sent the notice, or one that reads as unknown (valid until the next call).
    const RoomMember& SenderOf(const RoomValue& notice) const;
    const RoomMember& SenderOf(int actor) const;
    RoomValue MemberRequest() const;
    static RoomValue OptionsMessage(const RoomOptions& options);
    void LogError(const std::string& text) const;
    void LogWarning(const std::string& text) const;
    double Now() const;

    Engine::World& world;
    RoomTransportFactory onlineBackend;
    std::unique_ptr<RoomTransport> transport;
    ConnectionSettings settings;
    bool hasSettings = false;
    State state = State::Disconnected;
    bool offlineMode = false;
    bool autoJoinLobby = true;
    bool inLobby = false;
    bool roomRequestPending = false;
    bool queueRunning = true;
    int sendRate = 10;
    double sendAccumulator = 0.0;

    RoomMember localMember;
    std::optional<Room> room;
    /// Rooms left while a report or handler may still read their members (a sender passed
    /// by reference): kept until the next dispatch.
    std::vector<Room> leftRooms;
    mutable RoomMember unknownSender;
    std::vector<RoomInfo> roomList;

    std::vector<std::pair<int, RoomCallbacks*>> callbacks;
    int nextCallbacksId = 1;

    std::map<int, Engine::Ref<NetworkObjectView>> views;  // by view id, so every walk runs in one order
    int nextOwnViewIndex = 1;
    int highestRoomViewId = RoomProtocol::SCENE_VIEW_ID_MAX;

    /// An object message waiting for its object.
    struct Waiting {
        RoomValue notice;
        std::string type;
        int sender = -1;  // -1: the service's own notice (destroy, owner)
        int viewId = 0;
        double waitedSecs = 0.0;
    };
    std::deque<Waiting> waiting;
    /// Views destroyed in this room: what arrives for them later can never be delivered.
    std::set<int> destroyedViewIds;
    bool releasing = false;
    long long agedFrame = -1;

    std::deque<RoomValue> localNotices;
    std::vector<RoomNotice> received;
    std::deque<RoomNotice> held;  // received, not yet handled (the queue paused, or a dispatch cut short)
    bool dispatching = false;

    std::vector<Engine::Ref<NetworkObjectView>> owned;  // the views a send tick writes, kept for its capacity
    StreamUpdate outgoing;  // the update being written, kept for its capacity
    // The handlers each running remote call reaches, by nesting depth (a handler's own calls run inside it).
    std::deque<std::vector<std::shared_ptr<const NetworkObjectView::Handler>>> rpcHandlerLists;
    std::size_t rpcDepth = 0;
    int pollHook = 0;
    int endOfFrameHook = 0;
};

} // namespace Platform
