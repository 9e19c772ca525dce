/*
 * Runs the client's side of the rooms: calls from the game become requests to a transport, and the
 * notices that come back change the local copy of the room, its members and its networked views
 * before the callbacks hear of them. Two frame hooks drive it: Dispatch handles notices at the
 * Poll phase, the client's own queued ones ahead of the transport's, and SendTick writes the state
 * of owned views at the end of the frame. Notices about an object that is not here yet go to a
 * waiting list, which keeps each sender's order and is walked again after every handled notice.
 * Connecting, entering a room and leaving it each reset part of this shared state, so the order of
 * steps in EndConnection, ForgetRoom and EnterRoom matters.
 */
#include "platform/rooms/RoomService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomHub.h"

namespace Platform {

namespace RP = RoomProtocol;

namespace {

// Reads a field that came over the wire: one that is absent or of another kind gives the fallback,
// where a bare get would throw in the middle of handling a notice.
int IntOr(const RoomValue& message, const char* name, int fallback) {
    auto it = message.find(name);
    return (it != message.end() && Matches(*it, RoomValueType::Int)) ? it->get<int>() : fallback;
}
bool BoolOr(const RoomValue& message, const char* name, bool fallback) {
    auto it = message.find(name);
    return (it != message.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}
std::string TextOr(const RoomValue& message, const char* name, std::string fallback = {}) {
    auto it = message.find(name);
    return (it != message.end() && it->is_string()) ? it->get<std::string>() : fallback;
}
// A notice without a usable time counts as sent at 0.0 and is still handled.
double TimeOf(const RoomValue& message) {
    auto it = message.find("time");
    return (it != message.end() && Matches(*it, RoomValueType::Float)) ? it->get<double>() : 0.0;
}
// Returns a reference into the message, or to one shared empty table, so nothing is copied. The
// message must outlive the result; do not call it with a temporary.
const RoomValue& TableOr(const RoomValue& message, const char* name) {
    static const RoomValue empty = RoomValue::object();
    auto it = message.find(name);
    return (it != message.end() && it->is_object()) ? *it : empty;
}
/// Applies property changes: a null value removes its key.
void Merge(RoomValue& target, const RoomValue& changes) {
    // Erasing by key throws on a value that is not a table, such as a null one, so the target is
    // made a table first.
    if (!target.is_object()) target = RoomValue::object();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // For example, {"a":1,"b":2} changed by {"a":null,"c":3} becomes {"b":2,"c":3}. Keys the
        // changes do not name stay as they are.
        if (it.value().is_null())
            target.erase(it.key());
        else
            target[it.key()] = it.value();
    }
}
// The two ViaServer kinds are left out on purpose: in a room SendRpc only sends those and does not
// run them at once on the sender.
bool RunsOnSender(RpcRecipients target) { return target == RpcRecipients::All || target == RpcRecipients::AllBuffered; }

} // namespace

// Both hooks capture this, so they must not outlive the service; the destructor removes them by
// the ids kept here.
RoomService::RoomService(Engine::World& world) : world(world) {
    pollHook = world.AddFrameHook(Engine::FramePhase::Poll, [this] { Dispatch(); });
    endOfFrameHook = world.AddFrameHook(Engine::FramePhase::EndOfFrame, [this] { SendTick(); });
}

// Closes the connection without any report: callbacks are not told that a room or the service was
// left.
RoomService::~RoomService() {
    world.RemoveFrameHook(pollHook);
    world.RemoveFrameHook(endOfFrameHook);
    if (transport) transport->Close();
}

RoomService& RoomService::Of(Engine::World& world) { return world.Service<RoomService>(); }

// Kept for the next Connect; a transport already open stays in use. With an empty factory, Connect
// ends in a NoBackend failure.
void RoomService::SetOnlineBackend(RoomTransportFactory factory) { onlineBackend = std::move(factory); }

// Stores the address only, so the target must stay alive until RemoveCallbacks is called with the
// returned id. Ids count upwards and are not reused; adding a target twice gives it two ids and
// every report twice.
int RoomService::AddCallbacks(RoomCallbacks& target) {
    callbacks.emplace_back(nextCallbacksId, &target);
    return nextCallbacksId++;
}

void RoomService::RemoveCallbacks(int id) {
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

// Calls every registered target once, in the order they were added. A callback may add or remove
// targets, which can move the list's storage, so the ids are noted first and each is looked up
// again just before its call. Targets added meanwhile miss this report. A standard exception from
// one target is logged and the others are still told.
template <class F>
void RoomService::Report(F&& call) {
    std::vector<int> ids;
    ids.reserve(callbacks.size());
    for (const auto& [id, target] : callbacks) ids.push_back(id);
    for (int id : ids) {
        auto it = std::find_if(callbacks.begin(), callbacks.end(), [id](const auto& e) { return e.first == id; });
        if (it == callbacks.end()) continue;  // removed by an earlier report
        try {
            call(*it->second);
        } catch (const std::exception& e) {
            LogError(std::string("A room report failed: ") + e.what());
        }
    }
}

void RoomService::LogError(const std::string& text) const { world.console.LogError("[RoomService] " + text); }
void RoomService::LogWarning(const std::string& text) const { world.console.LogWarning("[RoomService] " + text); }
// Unscaled time, so slowing or stopping the world's clock does not change the times stamped on
// messages.
double RoomService::Now() const { return world.time.unscaledTime; }

// Without a transport the request is dropped silently, so callers that owe the game a warning
// check the connection or the room beforehand.
void RoomService::Send(RoomValue request) {
    if (transport) transport->Send(request);
}

// Puts a notice of the client's own into the same path as the service's, so callbacks run from
// Dispatch and not inside the method the game just called. The "local" mark tells Handle that the
// state was already changed here, or that the service was never asked.
void RoomService::QueueLocal(RoomValue notice) {
    notice["local"] = true;
    localNotices.push_back(std::move(notice));
}

// --- connection ---------------------------------------------------------------------------

bool RoomService::IsConnected() const { return state == State::Connected; }

// Works only from the Disconnected state, and the outcome arrives later as a notice. The settings
// are kept so that Reconnect can use them again.
void RoomService::Connect(const ConnectionSettings& connection) {
    if (offlineMode) return LogWarning("Connect ignored: offline mode is on");
    if (state != State::Disconnected) return LogWarning("Connect ignored: already connected or connecting");
    settings = connection;
    hasSettings = true;
    if (settings.memberName.empty()) settings.memberName = localMember.name;
    state = State::Connecting;
    // The failure takes the same road as one from a real backend: the state stays Connecting until
    // Dispatch handles the notice, which then ends the connection and tells the callbacks.
    if (!onlineBackend) {
        QueueLocal(RoomValue{{"type", RP::CONNECT_FAILED}, {"cause", static_cast<int>(DisconnectCause::NoBackend)}});
        return;
    }
    transport = onlineBackend();
    transport->Open(settings);
}

void RoomService::Reconnect() {
    if (offlineMode || state != State::Disconnected) return LogWarning("Reconnect ignored: not disconnected");
    if (!hasSettings) return LogWarning("Reconnect ignored: never connected");
    Connect(settings);
}

// The common reset behind every way a connection ends. It reports nothing and leaves offlineMode
// and the queued local notices alone: callers note InRoom() before calling it, since the room is
// gone afterwards, and queue or make the reports themselves.
void RoomService::EndConnection() {
    ForgetRoom();
    inLobby = false;
    roomRequestPending = false;
    state = State::Disconnected;
    if (transport) {
        transport->Close();
        transport.reset();
    }
    // Notices pulled but not yet handled belong to the connection that just ended; kept, they
    // would be applied to the next one.
    held.clear();
    sendAccumulator = 0.0;
}

// Also the way out of offline mode, whose state is Connected. The callbacks hear of the lost room
// first and of the disconnection second, both from the next Dispatch that runs the queue.
void RoomService::Disconnect() {
    if (state == State::Disconnected && !offlineMode) return;
    offlineMode = false;
    const bool wasInRoom = InRoom();
    EndConnection();
    if (wasInRoom) QueueLocal(RP::Message(RP::LEFT_ROOM));
    QueueLocal(RoomValue{{"type", "disconnected"}});
}

// Switching on ends any online connection first, with its usual reports. Switching off reports a
// left room if there was one, but no disconnection.
void RoomService::SetOfflineMode(bool offline) {
    if (offline == offlineMode) return;
    if (offline) {
        if (state != State::Disconnected) Disconnect();
        // Must come after Disconnect, which clears this flag.
        offlineMode = true;
        transport = MakeOfflineTransport();
        ConnectionSettings offlineSettings = settings;
        offlineSettings.memberName = localMember.name;
        transport->Open(offlineSettings);
        state = State::Connected;  // the client is its own service: connected at once
        return;
    }
    offlineMode = false;
    const bool wasInRoom = InRoom();
    EndConnection();
    if (wasInRoom) QueueLocal(RP::Message(RP::LEFT_ROOM));
}

void RoomService::SetSendRate(int perSecond) {
    // SendTick divides by the rate, so zero must not get in; a refused value leaves the old rate
    // in force.
    if (perSecond <= 0) return LogWarning("Send rate must be above 0, got " + std::to_string(perSecond));
    sendRate = perSecond;
}

// --- the local member ---------------------------------------------------------------------

void RoomService::SetLocalName(std::string name) {
    localMember.name = std::move(name);
    // The member list holds its own entry for the local member, so both copies need the name.
    // Without a connection the name only stays here and travels with the next connect or room
    // request.
    if (room)
        for (RoomMember& m : room->members)
            if (m.isLocal) m.name = localMember.name;
    if (IsConnected()) Send(RoomValue{{"type", RP::SET_NAME}, {"name", localMember.name}});
}

// Filters changes value by value, so one oversized entry does not cost the others. With "a" too
// big, "b" small and "c" null, the result holds "b" and "c", and a single warning names "a". A
// value of exactly the limit passes.
RoomValue RoomService::WithinSizeLimit(const RoomValue& changes, std::string_view whose) {
    RoomValue kept = RoomValue::object();
    std::string tooBig;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A null removes its key and is let through without being measured.
        if (!it.value().is_null() && EncodedSize(it.value()) > RP::MAX_PROPERTY_VALUE_BYTES)
            tooBig += (tooBig.empty() ? "" : ", ") + it.key();
        else
            kept[it.key()] = it.value();
    }
    if (!tooBig.empty())
        LogWarning(std::string(whose) + " property value too big (over " + std::to_string(RP::MAX_PROPERTY_VALUE_BYTES) +
                   " bytes), not set: " + tooBig);
    return kept;
}

void RoomService::SetLocalMemberProperties(const RoomValue& changes) {
    if (!changes.is_object()) return LogError("Member properties must be a table, got " + DescribeKind(changes));
    const RoomValue kept = WithinSizeLimit(changes, "Member");
    // Either nothing was asked or every value was too big: no request goes out.
    if (kept.empty()) return;
    // Applied here before the service confirms anything, and kept beyond the room: MemberRequest
    // sends the whole table with each later join.
    Merge(localMember.properties, kept);
    if (!room) return;  // sent with the next join
    for (RoomMember& m : room->members)
        if (m.isLocal) Merge(m.properties, kept);
    Send(RoomValue{{"type", RP::SET_MEMBER_PROPERTIES}, {"properties", kept}});
}

// Carries no actor id or user id: those are given by the service and come back in the joined and
// connected notices.
RoomValue RoomService::MemberRequest() const {
    return RoomValue{{"name", localMember.name}, {"properties", localMember.properties}};
}

// --- lobby and rooms -------------------------------------------------------------------------

void RoomService::JoinLobby(std::string_view lobbyName) {
    // Joining only asks: inLobby changes when the service's notice arrives.
    if (!IsConnected()) return LogWarning("Lobby not joined: not connected");
    Send(RoomValue{{"type", RP::JOIN_LOBBY}, {"lobby", lobbyName}});
}

void RoomService::LeaveLobby() {
    if (!IsConnected()) return;
    Send(RP::Message(RP::LEAVE_LOBBY));
}

// Custom properties that are not a table become an empty one, so the size check that follows can
// walk them as key and value.
RoomValue RoomService::OptionsMessage(const RoomOptions& options) {
    return RoomValue{{"isOpen", options.isOpen},
                     {"isVisible", options.isVisible},
                     {"maxPlayers", options.maxPlayers},
                     {"publishUserId", options.publishUserId},
                     {"properties", options.customRoomProperties.is_object() ? options.customRoomProperties
                                                                              : RoomValue::object()},
                     {"lobbyKeys", options.customRoomPropertiesForLobby}};
}

// Checks that a room request may go out now. A failure is queued as the same kind of notice the
// service would answer with, so the caller gets it through its usual callback and needs no second
// error path.
bool RoomService::ReadyForRoomRequest(std::string_view failNotice) {
    auto fail = [&](const char* message) {
        QueueLocal(RoomValue{{"type", failNotice}, {"code", static_cast<int>(RoomErrorCode::NotReady)}, {"message", message}});
        return false;
    };
    if (!IsConnected()) return fail("Not connected to the room service");
    if (room) return fail("Already in a room");
    // One request at a time. The flag is raised by the four methods that send one, and lowered by
    // EnterRoom, by a failure the service sends, or by the end of the connection.
    if (roomRequestPending) return fail("Another room request is under way");
    return true;
}

void RoomService::CreateRoom(std::string_view name, const RoomOptions& options) {
    if (!ReadyForRoomRequest(RP::CREATE_FAILED)) return;
    RoomValue message = OptionsMessage(options);
    // Oversized properties are left out with a warning and the room is still asked for with the
    // rest.
    message["properties"] = WithinSizeLimit(message["properties"], "Room");
    roomRequestPending = true;
    Send(RoomValue{{"type", RP::CREATE_ROOM}, {"name", name}, {"options", std::move(message)}, {"member", MemberRequest()}});
}

void RoomService::JoinRoom(std::string_view name) {
    if (!ReadyForRoomRequest(RP::JOIN_FAILED)) return;
    roomRequestPending = true;
    Send(RoomValue{{"type", RP::JOIN_ROOM}, {"name", name}, {"member", MemberRequest()}});
}

void RoomService::JoinOrCreateRoom(std::string_view name, const RoomOptions& options) {
    // Not being ready is reported as a failed join, not as a failed creation, since joining is
    // what is tried first.
    if (!ReadyForRoomRequest(RP::JOIN_FAILED)) return;
    RoomValue message = OptionsMessage(options);
    message["properties"] = WithinSizeLimit(message["properties"], "Room");
    roomRequestPending = true;
    Send(RoomValue{
        {"type", RP::JOIN_OR_CREATE_ROOM}, {"name", name}, {"options", std::move(message)}, {"member", MemberRequest()}});
}

// Expected properties that are not a table count as none.
void RoomService::JoinRandomRoom(const RoomValue& expectedProperties, std::uint8_t expectedMaxPlayers) {
    if (!ReadyForRoomRequest(RP::RANDOM_JOIN_FAILED)) return;
    roomRequestPending = true;
    Send(RoomValue{{"type", RP::JOIN_RANDOM_ROOM},
                   {"expected", expectedProperties.is_object() ? expectedProperties : RoomValue::object()},
                   {"maxPlayers", expectedMaxPlayers},
                   {"member", MemberRequest()}});
}

// The room stays in place until the service's LEFT_ROOM notice is handled. Until then
// InRoom-dependent calls still work, and a new room request fails with "Already in a room".
void RoomService::LeaveRoom() {
    if (!room) return;
    Send(RP::Message(RP::LEAVE_ROOM));
}

bool RoomService::IsMasterClient() const { return room && room->masterClientId == localMember.actorId; }

// The pointer leads into the room's member list, so it is good only until a member joins or leaves
// or the room is left; copy the member to keep it longer.
const RoomMember* RoomService::FindMember(int actorId) const { return room ? room->FindMember(actorId) : nullptr; }

void RoomService::SetRoomOpen(bool open) {
    if (!room) return;
    // Another member asking is no fault of the room: it is turned down here, once, and nothing is sent.
    if (!IsMasterClient()) return LogWarning("Refused to close or open the room: only the master client may");
    // Set ahead of the service's answer; a ROOM_STATE notice that arrives later has the last word.
    room->isOpen = open;
    Send(RoomValue{{"type", RP::SET_ROOM_OPEN}, {"open", open}});
}

void RoomService::SetRoomVisible(bool visible) {
    if (!room) return;
    if (!IsMasterClient()) return LogWarning("Refused to hide or list the room: only the master client may");
    room->isVisible = visible;
    Send(RoomValue{{"type", RP::SET_ROOM_VISIBLE}, {"visible", visible}});
}

// Open to every member, unlike the open and visible switches: no master client check is made here.
// The changes are merged at once, and merging the same ones again from a notice gives the same
// table.
void RoomService::SetRoomProperties(const RoomValue& changes) {
    if (!changes.is_object()) return LogError("Room properties must be a table, got " + DescribeKind(changes));
    if (!room) return LogWarning("Room properties not set: not in a room");
    const RoomValue kept = WithinSizeLimit(changes, "Room");
    if (kept.empty()) return;
    Merge(room->customProperties, kept);
    Send(RoomValue{{"type", RP::SET_ROOM_PROPERTIES}, {"properties", kept}});
}

// --- networked objects ------------------------------------------------------------------------

Engine::SceneObject* RoomService::Instantiate(std::string_view templatePath, const Engine::Vector3& position,
                                              const Engine::Quaternion& rotation, int group, RoomValue data) {
    return MakeObject(templatePath, position, rotation, false, group, std::move(data));
}

Engine::SceneObject* RoomService::InstantiateRoomObject(std::string_view templatePath, const Engine::Vector3& position,
                                                        const Engine::Quaternion& rotation, int group, RoomValue data) {
    // Outside a room the call goes on to MakeObject, which reports the more useful "not in a
    // room".
    if (room && !IsMasterClient()) {
        LogError("Cannot create room object " + std::string(templatePath) + ": only the master client may");
        return nullptr;
    }
    return MakeObject(templatePath, position, rotation, true, group, std::move(data));
}

// Gives a view id that is free here, or 0 when the range is used up. Room objects share the ids
// below VIEW_ID_RANGE, while each member has a block of its own: the first object of actor 3 gets
// 3 * VIEW_ID_RANGE + 1. Members can therefore create at the same time without asking anyone for
// an id.
int RoomService::NextViewId(bool roomObject) {
    if (roomObject) {
        // Continues above the highest id given out or seen in Spawn: with 120 as the highest and
        // 121 taken, the result is 122.
        int id = highestRoomViewId + 1;
        while (views.count(id)) ++id;
        if (id >= RP::VIEW_ID_RANGE) return 0;
        highestRoomViewId = id;
        return id;
    }
    // The index starts at 1 in each room and only moves forward, so the id of a destroyed object
    // is not given to a new one, which late messages for the old one would then reach.
    const int base = localMember.actorId * RP::VIEW_ID_RANGE;
    while (nextOwnViewIndex < RP::VIEW_ID_RANGE && views.count(base + nextOwnViewIndex)) ++nextOwnViewIndex;
    if (nextOwnViewIndex >= RP::VIEW_ID_RANGE) return 0;
    return base + nextOwnViewIndex++;
}

// Gives an object its network identity, whether it was made here or by another member. A view
// component that came with the template is used; without one, a component is added. The result is
// registered and can be found by FindView.
NetworkObjectView* RoomService::SetUpView(Engine::SceneObject& object, int viewId, int ownerId, int creatorId,
                                          RoomValue data, std::string_view templatePath) {
    NetworkObjectView* view = object.GetComponent<NetworkObjectView>();
    if (!view) view = object.AddComponent<NetworkObjectView>();
    // A view registered under an earlier id must leave the table under that id, or the old entry
    // would go on leading to it.
    if (view->registered) UnregisterView(*view);
    view->sceneViewId = 0;
    view->viewId = viewId;
    view->ownerId = ownerId;
    view->creatorId = creatorId;
    view->instantiationData = std::move(data);
    view->templatePath = std::string(templatePath);
    view->registered = true;
    views[viewId] = view;
    return view;
}

// Runs after SetUpView, so observers already see the id, the owner and the creation data. One that
// throws is logged and the next is still told.
void RoomService::TellInstantiated(NetworkObjectView& view, const RoomMessageInfo& info) {
    for (NetworkViewObserver* observer : view.Observers()) {
        try {
            observer->OnViewInstantiated(info);
        } catch (const std::exception& e) {
            LogError("Creation of view " + std::to_string(view.viewId) + " failed: " + e.what());
        }
    }
}

// Creates an object of this client's own. The caller has it at once, without waiting for the
// service; if the service refuses, Handle takes it away again. Every failure is logged and gives
// null.
Engine::SceneObject* RoomService::MakeObject(std::string_view templatePath, const Engine::Vector3& position,
                                             const Engine::Quaternion& rotation, bool roomObject, int group,
                                             RoomValue data) {
    const std::string path(templatePath);
    if (!room) {
        LogError("Cannot create " + path + ": not in a room");
        return nullptr;
    }
    if (!world.resources.HasTemplate(path)) {
        LogError("Cannot create " + path + ": no such template");
        return nullptr;
    }
    // Taken only after the room and template checks, so a mistyped template does not use up an id.
    const int viewId = NextViewId(roomObject);
    if (viewId == 0) {
        LogError("Cannot create " + path + ": no view ids left");
        return nullptr;
    }
    // Built where it stands, as every copy builds it: its components' creation sees the pose.
    Engine::SceneObject* object = world.Instantiate(path, position, rotation);
    if (!object) {
        LogError("Cannot create " + path + ": the template made nothing");
        return nullptr;
    }
    const int actor = localMember.actorId;
    // Owner and creator 0 mark a room object, which follows the master client. The data is copied
    // here because the request below moves it away.
    NetworkObjectView* view = SetUpView(*object, viewId, roomObject ? 0 : actor, roomObject ? 0 : actor, data, path);
    // Sent before the observers are told, so that remote calls they make from OnViewInstantiated
    // follow the creation out and do not run ahead of it.
    Send(RoomValue{{"type", RP::INSTANTIATE},
                   {"viewId", viewId},
                   {"template", path},
                   {"position", ToRoomValue(position)},
                   {"rotation", ToRoomValue(rotation)},
                   {"group", group},
                   {"data", std::move(data)},
                   {"roomObject", roomObject},
                   {"time", Now()}});
    TellInstantiated(*view, RoomMessageInfo{localMember, Now(), view});
    return object;
}

// Builds the local copy of an object another member or the service announced. Nothing is sent, and
// every field is checked because it came over the wire.
void RoomService::Spawn(const RoomValue& notice) {
    const int viewId = IntOr(notice, "viewId", 0);
    const std::string path = TextOr(notice, "template");
    const RoomMember& sender = SenderOf(notice);
    const auto position = ToVector3(notice.value("position", RoomValue()));
    const auto rotation = ToQuaternion(notice.value("rotation", RoomValue()));
    // Ids up to SCENE_VIEW_ID_MAX belong to scene views, so a creation that names one is
    // malformed, as is one without a template path or a readable pose.
    if (viewId <= RP::SCENE_VIEW_ID_MAX || path.empty() || !position || !rotation)
        return LogError("Malformed creation from member " + std::to_string(sender.actorId) + " dropped");
    if (FindView(viewId)) return LogWarning("Creation of view " + std::to_string(viewId) + " received twice; kept the first");
    if (!world.resources.HasTemplate(path))
        return LogError("Cannot create " + path + " for member " + std::to_string(sender.actorId) + ": no such template");
    Engine::SceneObject* object = world.Instantiate(path, *position, *rotation);
    if (!object) return LogError("Cannot create " + path + ": the template made nothing");
    const int creator = IntOr(notice, "creator", 0);
    // Keeps NextViewId ahead of room objects made elsewhere. If the highest is 100 and view 105
    // arrives, this client's next room object gets 106 should it become the master client.
    if (creator == 0) highestRoomViewId = std::max(highestRoomViewId, viewId);
    auto data = notice.find("data");
    NetworkObjectView* view = SetUpView(*object, viewId, IntOr(notice, "owner", 0), creator,
                                        data != notice.end() ? *data : RoomValue(), path);
    TellInstantiated(*view, RoomMessageInfo{sender, TimeOf(notice), view});
}

void RoomService::Destroy(NetworkObjectView& view) {
    // Outside a room, or for a view that was never networked, this is a plain local destruction:
    // nobody is told and no owner is asked.
    if (!view.registered || !room) {
        if (view.registered) UnregisterView(view);
        world.Destroy(view.GetSceneObject());
        return;
    }
    if (view.IsSceneView()) return LogError("Cannot destroy view " + std::to_string(view.viewId) + ": it belongs to the scene");
    // The owner may destroy its view, and the master client may destroy a room object; any other
    // member gets an error and the object stays.
    if (!view.IsMine() && !(view.IsRoomObject() && IsMasterClient()))
        return LogError("Cannot destroy view " + std::to_string(view.viewId) + ": it belongs to member " +
                        std::to_string(view.OwnerId()));
    // Read now, because the view goes with its object.
    const int viewId = view.viewId;
    // Unregistered first, so FindView stops returning it at once, whenever the world takes the
    // object apart.
    UnregisterView(view);
    world.Destroy(view.GetSceneObject());
    Send(RoomValue{{"type", RP::DESTROY}, {"viewId", viewId}});
}

void RoomService::DestroyLocalMemberObjects() {
    if (!room) return;
    // Chosen by creator, not by owner: an object this member made and handed over goes too, one it
    // took over from another stays. They are gathered first because UnregisterView erases from the
    // table being walked.
    std::vector<NetworkObjectView*> own;
    for (const auto& [id, ref] : views)
        if (NetworkObjectView* v = ref.Get(); v && !v->IsSceneView() && v->creatorId == localMember.actorId) own.push_back(v);
    for (NetworkObjectView* v : own) {
        UnregisterView(*v);
        world.Destroy(v->GetSceneObject());
    }
    // One request stands for all of them, and it goes out even when there were none here.
    Send(RP::Message(RP::DESTROY_OWN_OBJECTS));
}

// Null for an unknown id and also for an entry whose object is gone: the table holds references
// that stop leading anywhere, not owned objects.
NetworkObjectView* RoomService::FindView(int viewId) const {
    auto it = views.find(viewId);
    return it == views.end() ? nullptr : it->second.Get();
}

// Puts a view that is part of the scene into the table under its fixed id. On a bad or taken id it
// stays unregistered. Messages that were already waiting for this id are delivered by a later
// Dispatch.
void RoomService::RegisterSceneView(NetworkObjectView& view) {
    const int id = view.sceneViewId;
    if (id < 1 || id > RP::SCENE_VIEW_ID_MAX)
        return LogError("Scene view id " + std::to_string(id) + " of " + view.Owner().Name() + " is outside 1.." +
                        std::to_string(RP::SCENE_VIEW_ID_MAX));
    // The same view registering again is fine, and an entry whose object is gone is simply
    // replaced.
    if (NetworkObjectView* other = FindView(id); other && other != &view)
        return LogError("Scene view id " + std::to_string(id) + " of " + view.Owner().Name() + " is taken by " +
                        other->Owner().Name());
    view.viewId = id;
    view.ownerId = 0;
    view.creatorId = 0;
    view.registered = true;
    views[id] = &view;
}

// Erases the entry only when it still leads to this view, since the id may have passed to another.
// The view keeps its viewId, so callers can still name it in messages.
void RoomService::UnregisterView(NetworkObjectView& view) {
    if (auto it = views.find(view.viewId); it != views.end() && it->second.Get() == &view) views.erase(it);
    view.registered = false;
}

// Drops everything tied to the room and reports nothing. The old room is kept in leftRooms until
// the next Dispatch starts, when no handler can still be using its members.
void RoomService::ForgetRoom() {
    // Moved, so the members' storage stays where a running handler's sender points.
    if (room) leftRooms.push_back(std::move(*room));
    // Moving out of an optional leaves it holding a value, so without the reset the client would
    // still count as in a room.
    room.reset();
    waiting.clear();
    // Ids start over in the next room; a remembered one would make a new object's messages look
    // like those of a destroyed one.
    destroyedViewIds.clear();
    localMember.actorId = -1;
    std::vector<NetworkObjectView*> copies;
    // Scene views stay registered and go back to owner 0. The others are only collected here,
    // since unregistering them erases from this table.
    for (const auto& [id, ref] : views) {
        NetworkObjectView* v = ref.Get();
        if (!v) continue;
        if (v->IsSceneView())
            v->ownerId = 0;
        else
            copies.push_back(v);
    }
    // A room's objects exist only in the room.
    for (NetworkObjectView* v : copies) {
        UnregisterView(*v);
        world.Destroy(v->GetSceneObject());
    }
    // Clears entries whose objects went away without being unregistered.
    std::erase_if(views, [](const auto& entry) { return !entry.second; });
    nextOwnViewIndex = 1;
}

// --- remote calls, ownership, events ---------------------------------------------------------

void RoomService::SendRpc(NetworkObjectView& view, std::string_view method, RpcRecipients target, RoomValue parameters) {
    // Dropped without a word when not connected, unlike the errors below, which point at a mistake
    // in the call.
    if (!IsConnected()) return;
    const std::string name(method);
    if (!parameters.is_array()) return LogError("Remote call " + name + " not sent: its parameters are not an array");
    const bool toAll = RunsOnSender(target);
    if (!room) {
        // Alone with its objects: the calls that include this client run here.
        if (toAll || target == RpcRecipients::MasterClient || target == RpcRecipients::AllViaServer ||
            target == RpcRecipients::AllBufferedViaServer)
            RunRpc(view, name, parameters, localMember, Now());
        return;
    }
    if (!view.registered) return LogError("Remote call " + name + " not sent: " + view.Owner().Name() + " is not networked");
    const bool here = toAll || (target == RpcRecipients::MasterClient && IsMasterClient());
    // All goes out as Others because the sender runs the call itself: with three members it runs
    // once here and once on each of the other two. Sent as All, it could come back and run here
    // twice.
    RpcRecipients wire = target;
    if (target == RpcRecipients::All) wire = RpcRecipients::Others;
    if (target == RpcRecipients::AllBuffered) wire = RpcRecipients::OthersBuffered;
    // Sent before it runs here, so that calls the handler makes follow it on every client.
    if (target == RpcRecipients::MasterClient && here) return RunRpc(view, name, parameters, localMember, Now());
    const RoomValue message{{"type", RP::RPC},         {"viewId", view.viewId},
                            {"method", name},          {"target", static_cast<int>(wire)},
                            {"params", std::move(parameters)}, {"time", Now()}};
    // Goes straight to the transport and not through Send, which takes its request by value: the
    // parameters were moved into this message and are read from it again below.
    if (transport) transport->Send(message);
    if (here) RunRpc(view, name, message["params"], localMember, Now());
}

// Runs every handler of that name on the view. Each checks the parameters against its own
// signature, so handlers with different signatures can share a name, and a failing one does not
// stop the rest.
void RoomService::RunRpc(NetworkObjectView& view, std::string_view method, const RoomValue& parameters,
                         const RoomMember& sender, double time) {
    const std::string_view name = method;
    const RoomMessageInfo info{sender, time, &view};
    // A handler may register or drop handlers; this call reaches those there were. A handler's
    // own calls run nested, each depth with a list of its own, kept for its capacity.
    if (rpcDepth == rpcHandlerLists.size()) rpcHandlerLists.emplace_back();
    // This reference is held while handlers run, and their nested calls may append lists, so
    // rpcHandlerLists has to be a container that keeps references valid when it grows at the end.
    std::vector<std::shared_ptr<const NetworkObjectView::Handler>>& current = rpcHandlerLists[rpcDepth];
    current.clear();
    for (const auto& h : view.handlers)
        if (h->method == name) current.push_back(h);
    ++rpcDepth;
    // Steps back one depth and lets go of the handlers on every way out, a thrown exception
    // included. An outer call at depth 0 uses list 0 and a call made by its handler uses list 1;
    // without the step back the next call would take list 2.
    struct Leave {
        RoomService& service;
        ~Leave() { service.rpcHandlerLists[--service.rpcDepth].clear(); }
    } leave{*this};
    // True as soon as a handler has the name, even if it is then skipped or turns the parameters
    // down. The "no handler" error is thus kept for names nobody registered.
    const bool found = !current.empty();
    bool reported = false;
    for (const auto& h : current) {
        // The object that registered this handler is gone; that is no error of the sender, so
        // nothing is logged.
        if (h->bound && !h->receiver) continue;
        if (auto problem = h->signature.Check(parameters)) {
            // With several handlers under one name, only the first mismatch is logged, so one bad
            // call gives one line.
            if (!reported)
                LogError("Dropped remote call " + std::string(name) + " from member " + std::to_string(sender.actorId) + " on view " +
                         std::to_string(view.viewId) + ": " + *problem);
            reported = true;
            continue;
        }
        try {
            h->fn(parameters, info);
        } catch (const std::exception& e) {
            LogError("Remote call " + std::string(name) + " on view " + std::to_string(view.viewId) + " failed: " + e.what());
        }
    }
    if (!found)
        LogError("Remote call " + std::string(name) + " from member " + std::to_string(sender.actorId) + " has no handler on view " +
                 std::to_string(view.viewId));
}

// Only asks: the owner here stays the same until an OWNER notice arrives. On the owner's client
// the request reaches the view's observers, which decide.
void RoomService::RequestOwnership(NetworkObjectView& view) {
    if (!room || !view.registered || view.IsMine()) return;
    Send(RoomValue{{"type", RP::REQUEST_OWNERSHIP}, {"viewId", view.viewId}});
}

void RoomService::TransferOwnership(NetworkObjectView& view, int actorId) {
    if (!room || !view.registered) return;
    if (!view.IsMine())
        return LogError("Cannot hand over view " + std::to_string(view.viewId) + ": it belongs to member " +
                        std::to_string(view.OwnerId()));
    // Checked before anything changes, so a view is not given to an actor who has already left.
    if (!room->FindMember(actorId))
        return LogError("Cannot hand over view " + std::to_string(view.viewId) + ": no member " + std::to_string(actorId));
    view.ownerId = actorId;  // this copy stops deciding at once
    Send(RoomValue{{"type", RP::TRANSFER_OWNERSHIP}, {"viewId", view.viewId}, {"actor", actorId}});
}

// Nothing is reported to the local callbacks here; they hear of an event only when the service
// sends one.
void RoomService::RaiseEvent(std::uint8_t eventCode, RoomValue content, ReceiverGroup group) {
    if (!room) return LogWarning("Room event " + std::to_string(eventCode) + " not raised: not in a room");
    Send(RoomValue{
        {"type", RP::RAISE_EVENT}, {"code", eventCode}, {"content", std::move(content)}, {"group", static_cast<int>(group)}});
}

// --- the frame ---------------------------------------------------------------------------------

void RoomService::AgeWaiting() {
    // The frame number keeps a second Dispatch in one frame from adding the same frame time twice.
    if (waiting.empty() || agedFrame == world.time.frameCount) return;
    agedFrame = world.time.frameCount;
    for (Waiting& w : waiting) w.waitedSecs += world.time.unscaledDeltaTime;
    // Only what still has no object expires; what merely waited behind it is released next.
    std::erase_if(waiting, [this](const Waiting& w) {
        if (w.waitedSecs < HOLD_LIMIT_SECS || !TargetMissing(w.type, w.notice)) return false;
        LogWarning("Dropped " + w.type + " for view " + std::to_string(w.viewId) + " from member " + std::to_string(w.sender) +
                   ": nothing here could take it within " + std::to_string(static_cast<int>(HOLD_LIMIT_SECS)) + " s");
        return true;
    });
}

// Drains the notices once per frame. Local notices come first, then those held from an earlier
// frame, then one batch from the transport.
void RoomService::Dispatch() {
    // A handler that causes another Dispatch must not start a second loop inside this one, or
    // later notices would be handled before the current one is done.
    if (dispatching) return;
    dispatching = true;
    // No handler is running at this point, so no sender reference leads into these rooms any more.
    leftRooms.clear();
    bool pulled = false;
    // While the queue is paused waiting messages do not age, so a long pause cannot make them
    // expire.
    if (queueRunning) {
        AgeWaiting();
        // Templates and scene views may have come since the last frame.
        ReleaseWaiting();
    }
    // A handler may pause the queue (the room decided to start a match): what is left waits.
    while (queueRunning) {
        if (!localNotices.empty()) {
            RoomValue notice = std::move(localNotices.front());
            localNotices.pop_front();
            Handle(notice);
            // The notice just handled may have brought the object something waits for, and that
            // must run before the next notice does.
            ReleaseWaiting();
            continue;
        }
        // The transport is asked at most once per call, so a steady stream of messages cannot keep
        // the frame in this loop. What a pause left in held is used up before that.
        if (held.empty() && !pulled) {
            pulled = true;
            if (transport) {
                received.clear();
                transport->Receive(received);
                for (RoomNotice& m : received) held.push_back(std::move(m));
                received.clear();
            }
        }
        if (held.empty()) break;
        // Moved out and removed before it is handled, because a handler may call Disconnect, which
        // clears held.
        const RoomNotice notice = std::move(held.front());
        held.pop_front();
        if (const StreamUpdate* update = notice.Update())
            HandleUpdate(*update);
        else if (const RoomValue* message = notice.Message())
            Handle(*message);
        ReleaseWaiting();
    }
    dispatching = false;
}

// Adds up frame time and sends once per interval. At 20 sends a second the interval is 0.05 s:
// with frames of 0.016 s the sum reaches 0.064 on the fourth frame, one send goes out and 0.014 is
// carried over, so the average rate holds.
void RoomService::SendTick() {
    if (!room || offlineMode || state != State::Connected) {
        sendAccumulator = 0.0;
        return;
    }
    sendAccumulator += world.time.unscaledDeltaTime;
    const double interval = 1.0 / sendRate;
    // The small margin lets frames that should add up to exactly one interval send on time when
    // rounding leaves the sum a hair short. The subtraction below can then dip under zero, hence
    // the max.
    if (sendAccumulator + 1e-6 < interval) return;
    sendAccumulator = std::max(0.0, sendAccumulator - interval);
    // After a long frame the missed sends are skipped, not made up: 0.17 s at an interval of 0.05
    // leaves 0.12 after one send, which is cut to 0.02.
    if (sendAccumulator >= interval) sendAccumulator = std::fmod(sendAccumulator, interval);
    WriteStreams();
}

// Sends one update for each view this client decides. The views are gathered first because an
// observer may create or destroy views, which changes the table.
void RoomService::WriteStreams() {
    owned.clear();
    for (const auto& [id, ref] : views) {
        NetworkObjectView* v = ref.Get();
        // Left out are views being destroyed, inactive in the scene or without observed
        // components, and those another member decides.
        if (v && !v->IsDestroyRequested() && v->IsMine() && v->Owner().ActiveInHierarchy() && !v->observedComponents.empty())
            owned.emplace_back(v);
    }
    for (const Engine::Ref<NetworkObjectView>& ref : owned) {
        NetworkObjectView* v = ref.Get();
        if (!v) continue;  // gone during an earlier view's update
        // All views write into the same values buffer, one after another, so each update must be
        // handed to the transport before the next begins.
        ViewStream stream = ViewStream::WritingInto(outgoing.values);
        const RoomMessageInfo info{localMember, Now(), v};
        const auto observers = v->ObservedObservers();
        for (NetworkViewObserver* observer : *observers) {
            try {
                observer->OnViewSerialize(stream, info);
            } catch (const std::exception& e) {
                LogError("State update of view " + std::to_string(v->viewId) + " failed: " + e.what());
            }
        }
        // Observers that wrote nothing had nothing to tell: no empty update is sent.
        if (stream.Count() == 0) continue;
        outgoing.viewId = v->viewId;
        outgoing.time = Now();
        if (transport) transport->SendStream(outgoing);
    }
}

// --- received messages ---------------------------------------------------------------------------

RoomMember RoomService::MemberFromMessage(const RoomValue& value) const {
    RoomMember m;
    if (!value.is_object()) return m;
    m.actorId = IntOr(value, "actor", -1);
    m.name = TextOr(value, "name");
    m.userId = TextOr(value, "userId");
    m.properties = TableOr(value, "properties");
    // Compares with the local actor id, so that id and the room must both be set before any member
    // is read.
    m.isLocal = room ? m.actorId == localMember.actorId : false;
    return m;
}

const RoomMember& RoomService::SenderOf(const RoomValue& notice) const { return SenderOf(IntOr(notice, "sender", -1)); }

const RoomMember& RoomService::SenderOf(int actor) const {
    if (const RoomMember* m = FindMember(actor)) return *m;
    unknownSender = RoomMember{};
    unknownSender.actorId = actor;
    return unknownSender;
}

// Builds the room from the joined notice and reports only when all of it is in place, so a
// callback can use the room, its members and Instantiate straight away.
void RoomService::EnterRoom(const RoomValue& notice) {
    const RoomValue& info = TableOr(notice, "room");
    Room r;
    r.name = TextOr(info, "name");
    r.isOpen = BoolOr(info, "isOpen", true);
    r.isVisible = BoolOr(info, "isVisible", true);
    // The field holds 8 bits: 300 becomes 255 and -1 becomes 0, where a bare cast would give 44
    // and 255.
    r.maxPlayers = static_cast<std::uint8_t>(std::clamp(IntOr(info, "maxPlayers", 0), 0, 255));
    r.publishUserId = BoolOr(info, "publishUserId", true);
    r.customProperties = TableOr(info, "properties");
    if (auto keys = info.find("lobbyKeys"); keys != info.end() && Matches(*keys, RoomValueType::StringArray))
        r.propertiesListedInLobby = keys->get<std::vector<std::string>>();
    r.masterClientId = IntOr(info, "master", -1);
    // Set together with the room ahead of the member loop, which tells the local member by this
    // id.
    localMember.actorId = IntOr(notice, "actor", -1);
    room = std::move(r);
    if (auto members = notice.find("members"); members != notice.end() && members->is_array())
        for (const RoomValue& entry : *members) {
            RoomMember m = MemberFromMessage(entry);
            if (!m.IsValid()) continue;
            // For its own entry this client trusts the name and user id it holds, which may be
            // newer or fuller than the notice's; the properties are taken from the notice.
            if (m.isLocal) {
                m.name = localMember.name;
                m.userId = localMember.userId;
            }
            room->members.push_back(std::move(m));
        }
    inLobby = false;
    roomRequestPending = false;
    nextOwnViewIndex = 1;
    for (const auto& [id, ref] : views)
        if (NetworkObjectView* v = ref.Get()) v->ownerId = 0;  // scene views follow the master client
    // The creator gets both reports, creation first.
    if (BoolOr(notice, "created", false)) Report([](RoomCallbacks& c) { c.OnCreatedRoom(); });
    Report([](RoomCallbacks& c) { c.OnJoinedRoom(); });
}

// Handles notices about the connection, the lobby and entering or leaving a room, which may arrive
// without one; the rest needs a room and goes on to HandleRoomNotice. State is changed before the
// callbacks run, so they can make new requests.
void RoomService::Handle(const RoomValue& notice) {
    const std::string type = RP::TypeOf(notice);
    const bool local = BoolOr(notice, "local", false);

    if (type == RP::CONNECTED) {
        state = State::Connected;
        localMember.userId = TextOr(notice, "userId");
        Report([](RoomCallbacks& c) { c.OnConnectedToService(); });
        Report([](RoomCallbacks& c) { c.OnConnectedToMaster(); });
        // Asked again after the reports, since a callback may have disconnected or gone offline.
        if (autoJoinLobby && !offlineMode && IsConnected()) Send(RoomValue{{"type", RP::JOIN_LOBBY}, {"lobby", ""}});
        return;
    }
    if (type == RP::CONNECT_FAILED) {
        const auto cause = static_cast<DisconnectCause>(IntOr(notice, "cause", static_cast<int>(DisconnectCause::ExceptionOnConnect)));
        // A failure queued before offline mode was switched on can arrive after it, and must not
        // tear down the offline session.
        if (!offlineMode) EndConnection();
        Report([cause](RoomCallbacks& c) { c.OnFailedToConnectToService(cause); });
        return;
    }
    if (type == RP::MAX_USERS_REACHED) return Report([](RoomCallbacks& c) { c.OnMaxConcurrentUsersReached(); });
    if (type == RP::CONNECTION_LOST) {
        const auto cause = static_cast<DisconnectCause>(IntOr(notice, "cause", static_cast<int>(DisconnectCause::ConnectionLost)));
        // A connection lost before it was established counts as a failed attempt: the game gets
        // that one report and none about leaving or disconnecting.
        if (state == State::Connecting) {
            EndConnection();
            return Report([cause](RoomCallbacks& c) { c.OnFailedToConnectToService(cause); });
        }
        const bool wasInRoom = InRoom();
        offlineMode = false;
        EndConnection();
        Report([cause](RoomCallbacks& c) { c.OnConnectionFail(cause); });
        if (wasInRoom) Report([](RoomCallbacks& c) { c.OnLeftRoom(); });
        Report([](RoomCallbacks& c) { c.OnDisconnectedFromService(); });
        return;
    }
    // Taken only with the mark QueueLocal sets; the same type without it is not accepted as a
    // disconnection.
    if (type == "disconnected" && local) return Report([](RoomCallbacks& c) { c.OnDisconnectedFromService(); });
    if (type == RP::JOINED_LOBBY) {
        inLobby = true;
        return Report([](RoomCallbacks& c) { c.OnJoinedLobby(); });
    }
    if (type == RP::LEFT_LOBBY) {
        inLobby = false;
        return Report([](RoomCallbacks& c) { c.OnLeftLobby(); });
    }
    if (type == RP::ROOM_LIST) {
        // Each notice carries the full list, so the old one is replaced and rooms missing from it
        // are gone.
        roomList.clear();
        if (auto rooms = notice.find("rooms"); rooms != notice.end() && rooms->is_array())
            for (const RoomValue& entry : *rooms) {
                if (!entry.is_object()) continue;
                RoomInfo info;
                info.name = TextOr(entry, "name");
                info.playerCount = IntOr(entry, "playerCount", 0);
                info.maxPlayers = static_cast<std::uint8_t>(std::clamp(IntOr(entry, "maxPlayers", 0), 0, 255));
                info.isOpen = BoolOr(entry, "isOpen", true);
                info.customProperties = TableOr(entry, "properties");
                roomList.push_back(std::move(info));
            }
        return Report([](RoomCallbacks& c) { c.OnReceivedRoomListUpdate(); });
    }
    if (type == RP::CREATE_FAILED || type == RP::JOIN_FAILED || type == RP::RANDOM_JOIN_FAILED) {
        // A local failure means the request was never sent, perhaps because another is under way.
        // Lowering the flag for it would let a second request out beside the first.
        if (!local) roomRequestPending = false;
        const int code = IntOr(notice, "code", static_cast<int>(RoomErrorCode::InvalidRequest));
        const std::string message = TextOr(notice, "message");
        if (type == RP::CREATE_FAILED) return Report([&](RoomCallbacks& c) { c.OnCreateRoomFailed(code, message); });
        if (type == RP::JOIN_FAILED) return Report([&](RoomCallbacks& c) { c.OnJoinRoomFailed(code, message); });
        return Report([&](RoomCallbacks& c) { c.OnRandomJoinFailed(code, message); });
    }
    if (type == RP::JOINED_ROOM) {
        if (room) return LogWarning("Joined a second room while in one; ignored");
        return EnterRoom(notice);
    }
    if (type == RP::LEFT_ROOM) {
        // A local notice follows EndConnection, which has already forgotten the room. Forgetting
        // again here could throw away a room joined since.
        if (!local) {
            if (!room) return;
            ForgetRoom();
        }
        Report([](RoomCallbacks& c) { c.OnLeftRoom(); });
        if (!local && autoJoinLobby && !offlineMode && IsConnected()) Send(RoomValue{{"type", RP::JOIN_LOBBY}, {"lobby", ""}});
        return;
    }
    if (type == RP::REFUSED) {
        const std::string request = TextOr(notice, "request");
        LogError("The room service refused " + request + ": " + TextOr(notice, "reason"));
        const int viewId = IntOr(notice, "viewId", 0);
        NetworkObjectView* view = viewId ? FindView(viewId) : nullptr;
        // MakeObject built the object before asking, so a refusal has to remove it again.
        if (view && request == RP::INSTANTIATE && !view->IsSceneView()) {
            UnregisterView(*view);
            world.Destroy(view->GetSceneObject());
        }
        // Puts back the owner the service holds, for example after TransferOwnership changed it
        // here ahead of a refusal.
        if (view && notice.contains("owner")) view->ownerId = IntOr(notice, "owner", view->ownerId);
        return;
    }
    if (!room) return;  // what follows belongs to a room this client is no longer in
    HandleRoomNotice(type, notice);
}

// Needs a room; Handle has checked that. Reports get copies of members, because a callback may
// change the member list or leave the room.
void RoomService::HandleRoomNotice(const std::string& type, const RoomValue& notice) {
    if (type == RP::MEMBER_JOINED) {
        RoomMember m = MemberFromMessage(notice.value("member", RoomValue()));
        // A second entry for an actor already listed is turned down, so FindMember stays
        // unambiguous.
        if (!m.IsValid() || room->FindMember(m.actorId)) return LogError("Malformed member entry from the room service");
        room->members.push_back(m);
        return Report([&m](RoomCallbacks& c) { c.OnMemberConnected(m); });
    }
    if (type == RP::MEMBER_LEFT) {
        const int actor = IntOr(notice, "actor", -1);
        auto it = std::find_if(room->members.begin(), room->members.end(), [actor](const RoomMember& m) { return m.actorId == actor; });
        if (it == room->members.end()) return;
        // Copied before the erase, so the callbacks can still see who left. Views are not touched
        // here.
        const RoomMember gone = *it;
        room->members.erase(it);
        return Report([&gone](RoomCallbacks& c) { c.OnMemberDisconnected(gone); });
    }
    if (type == RP::MASTER_CHANGED) {
        const int actor = IntOr(notice, "actor", -1);
        const RoomMember* m = room->FindMember(actor);
        // An actor not in the list is ignored, so this notice cannot make a stranger the master
        // client. Views with owner 0 follow the new one without being changed.
        if (!m) return;
        room->masterClientId = actor;
        const RoomMember master = *m;
        return Report([&master](RoomCallbacks& c) { c.OnMasterClientSwitched(master); });
    }
    if (type == RP::MEMBER_NAME) {
        // The local name is skipped: SetLocalName has already set it, and a late notice could
        // bring back an older one.
        for (RoomMember& m : room->members)
            if (m.actorId == IntOr(notice, "actor", -1) && !m.isLocal) m.name = TextOr(notice, "name");
        return;
    }
    if (type == RP::MEMBER_PROPERTIES) {
        const int actor = IntOr(notice, "actor", -1);
        const RoomValue& changes = TableOr(notice, "changes");
        for (RoomMember& m : room->members) {
            if (m.actorId != actor) continue;
            Merge(m.properties, changes);
            // The local member's own table is the one sent with the next join, so it has to follow
            // as well.
            if (m.isLocal) Merge(localMember.properties, changes);
            const RoomMember member = m;
            // Leaves the loop with the report, since a callback may have changed the list being
            // walked.
            return Report([&member, &changes](RoomCallbacks& c) { c.OnMemberPropertiesChanged(member, changes); });
        }
        return;
    }
    if (type == RP::ROOM_PROPERTIES) {
        const RoomValue& changes = TableOr(notice, "changes");
        Merge(room->customProperties, changes);
        return Report([&changes](RoomCallbacks& c) { c.OnRoomPropertiesChanged(changes); });
    }
    if (type == RP::ROOM_STATE) {
        // A field the notice lacks keeps its present value.
        room->isOpen = BoolOr(notice, "isOpen", room->isOpen);
        room->isVisible = BoolOr(notice, "isVisible", room->isVisible);
        return;
    }
    if (type == RP::EVENT) {
        const int code = IntOr(notice, "code", -1);
        // A missing code reads as -1 and is dropped here too; what passes fits the 8 bits the
        // callback takes.
        if (code < 0 || code > 255) return LogError("Malformed room event dropped");
        const RoomValue content = notice.value("content", RoomValue());
        const RoomMember& sender = SenderOf(notice);
        return Report([&](RoomCallbacks& c) { c.OnRoomEvent(static_cast<std::uint8_t>(code), content, sender); });
    }
    DeliverOrWait(type, notice);
}

// Tells whether a notice should wait for something that may still come. A creation waits only for
// its template, and only if it is otherwise well formed and its id is free; bad or repeated ones
// go through so that Spawn can report them.
bool RoomService::TargetMissing(const std::string& type, const RoomValue& notice) const {
    const int viewId = IntOr(notice, "viewId", 0);
    if (type == RP::INSTANTIATE) {
        const std::string path = TextOr(notice, "template");
        return viewId > RP::SCENE_VIEW_ID_MAX && !path.empty() && !FindView(viewId) && !world.resources.HasTemplate(path);
    }
    if (type == RP::DESTROY) return false;  // destroying what is not here is already done
    // A view known to be destroyed will not come back, so its late messages are delivered, and
    // dropped there, without waiting.
    return viewId != 0 && !FindView(viewId) && !destroyedViewIds.count(viewId);
}

void RoomService::DeliverOrWait(const std::string& type, const RoomValue& notice) {
    const int viewId = IntOr(notice, "viewId", 0);
    // Notices of the service's own carry no sender and count as -1.
    const int sender = notice.contains("sender") ? IntOr(notice, "sender", -1) : -1;
    if (type == RP::DESTROY && viewId != 0) {
        // Remembered until the room is left, so later messages for this view do not wait in vain.
        destroyedViewIds.insert(viewId);
        // What waits for that view can never be delivered now.
        const auto before = waiting.size();
        std::erase_if(waiting, [viewId](const Waiting& w) { return w.viewId == viewId; });
        if (waiting.size() != before)
            LogWarning("Dropped " + std::to_string(before - waiting.size()) + " message(s) waiting for view " +
                       std::to_string(viewId) + ", which was destroyed");
    }
    // A member's message waits behind that member's earlier ones; the service's own
    // notices (destroy, owner) behind whatever waits for their view.
    const bool behindEarlier = std::any_of(waiting.begin(), waiting.end(), [&](const Waiting& w) {
        // If member 2's creation waits for a template, a remote call from member 2 waits as well,
        // even for a view that is here; otherwise it would run before what was sent ahead of it.
        // Member 3's messages pass.
        return sender != -1 ? w.sender == sender : (viewId != 0 && w.viewId == viewId);
    });
    if (behindEarlier || TargetMissing(type, notice)) {
        // Only a view's latest state matters: a newer update replaces the one waiting.
        if (type == RP::STREAM)
            std::erase_if(waiting, [&](const Waiting& w) { return w.type == RP::STREAM && w.viewId == viewId && w.sender == sender; });
        // Appended at the end, so an update that replaced an older one still comes after the calls
        // its sender made in between.
        waiting.push_back(Waiting{notice, type, sender, viewId, 0.0});
        return;
    }
    HandleObjectNotice(type, notice);
}

// Delivers what no longer has to wait, front to back, until a full walk finds nothing more. One
// delivery can free others, such as a creation followed by the calls to its object.
void RoomService::ReleaseWaiting() {
    if (releasing || waiting.empty()) return;
    releasing = true;
    bool delivered = true;
    // A handler may leave the room, which empties the list and ends the work.
    while (delivered && room) {
        delivered = false;
        std::set<int> blockedSenders;
        std::set<int> blockedViews;
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            // Say the list holds A from member 2 for a missing view, B from member 2 for view 7,
            // and C from member 3 for view 7. A blocks member 2, so B stays; C goes out. An owner
            // notice for view 7 without a sender would stay behind B.
            const bool blocked = it->sender != -1 ? blockedSenders.count(it->sender) > 0
                                                  : (it->viewId != 0 && blockedViews.count(it->viewId) > 0);
            if (!blocked && !TargetMissing(it->type, it->notice)) {
                // Taken out of the list before it is handled, because the handler may change the
                // list and must not find this entry again.
                Waiting next = std::move(*it);
                waiting.erase(it);
                HandleObjectNotice(next.type, next.notice);
                delivered = true;
                break;  // the handler may have changed the list: walk it again from the front
            }
            if (it->sender != -1) blockedSenders.insert(it->sender);
            if (it->viewId != 0) blockedViews.insert(it->viewId);
        }
    }
    releasing = false;
}

void RoomService::HandleUpdate(const StreamUpdate& update) {
    // As a "stream" notice goes (see DeliverOrWait), without building one unless it must wait.
    if (!room) return;
    const int viewId = update.viewId;
    const int sender = update.sender;
    const bool behindEarlier = std::any_of(waiting.begin(), waiting.end(), [&](const Waiting& w) {
        return sender != -1 ? w.sender == sender : (viewId != 0 && w.viewId == viewId);
    });
    // The same test TargetMissing makes for a "stream" notice, on the typed fields.
    const bool missing = viewId != 0 && !FindView(viewId) && !destroyedViewIds.count(viewId);
    if (behindEarlier || missing) {
        std::erase_if(waiting, [&](const Waiting& w) { return w.type == RP::STREAM && w.viewId == viewId && w.sender == sender; });
        RoomValue notice = ToStreamRequest(update);
        // The waiting form is built from a request, so the sender is written in here for SenderOf
        // to find at delivery.
        notice["sender"] = sender;
        waiting.push_back(Waiting{std::move(notice), std::string(RP::STREAM), sender, viewId, 0.0});
        return;
    }
    // The usual case: the values are read straight from the update.
    ViewStream stream = ViewStream::ReadingFrom(update.values);
    ReadUpdate(FindView(viewId), viewId, SenderOf(sender), stream, update.time);
}

// The common end of typed updates and waiting "stream" notices. The view may be null when it was
// destroyed, and one this client decides ignores what others say about it.
void RoomService::ReadUpdate(NetworkObjectView* view, int viewId, const RoomMember& sender, ViewStream& stream, double time) {
    if (!view || view->IsMine()) return;
    // After a handover, updates the former owner had already sent end here and cannot pull the
    // state back.
    if (sender.actorId != view->OwnerId())
        return LogError("Dropped state update of view " + std::to_string(viewId) + " from member " +
                        std::to_string(sender.actorId) + ", which does not own it");
    const RoomMessageInfo info{sender, time, view};
    const auto observers = view->ObservedObservers();
    // All observers read from one stream, each going on where the last one stopped. Their order
    // must therefore match the order in which the sender's observers wrote.
    for (NetworkViewObserver* observer : *observers) {
        try {
            observer->OnViewSerialize(stream, info);
        } catch (const std::exception& e) {
            LogError("State update of view " + std::to_string(viewId) + " failed: " + e.what());
        }
    }
    // Looked at once after everyone has read, so a faulty update gives one log line and not one
    // per observer.
    if (stream.IsBad())
        LogError("Bad state update of view " + std::to_string(viewId) + " from member " + std::to_string(sender.actorId) +
                 ": " + stream.Problem());
}

// Carries out a notice about an object once nothing holds it back. The view can still be null, for
// an id of 0 or a destroyed view, so each branch deals with that.
void RoomService::HandleObjectNotice(const std::string& type, const RoomValue& notice) {
    if (type == RP::INSTANTIATE) return Spawn(notice);
    const int viewId = IntOr(notice, "viewId", 0);
    NetworkObjectView* view = FindView(viewId);

    if (type == RP::DESTROY) {
        // An object already gone needs nothing, and a scene view is not destroyed by a notice.
        if (!view || view->IsSceneView()) return;
        UnregisterView(*view);
        world.Destroy(view->GetSceneObject());
        return;
    }
    if (type == RP::RPC) {
        // A lasting empty string for the reference below to bind to, so that the method name need
        // not be copied for each call.
        static const std::string noMethod;
        const auto named = notice.find("method");
        const std::string& method = named != notice.end() && named->is_string() ? named->get_ref<const std::string&>() : noMethod;
        const RoomMember& sender = SenderOf(notice);
        auto params = notice.find("params");
        if (method.empty() || params == notice.end())
            return LogError("Malformed remote call from member " + std::to_string(sender.actorId) + " dropped");
        if (!view)
            return LogWarning("Remote call " + method + " from member " + std::to_string(sender.actorId) + " for view " +
                              std::to_string(viewId) + ", which was destroyed");
        return RunRpc(*view, method, *params, sender, TimeOf(notice));
    }
    if (type == RP::STREAM) {
        static const RoomValue none;
        auto values = notice.find("values");
        ViewStream stream = ViewStream::ReadingFrom(values != notice.end() ? *values : none);
        return ReadUpdate(view, viewId, SenderOf(notice), stream, TimeOf(notice));
    }
    if (type == RP::OWNERSHIP_REQUEST) {
        // Only the client that decides the view now may answer; anywhere else the request has no
        // effect.
        if (!view || !view->IsMine()) return;
        const int actor = IntOr(notice, "requester", -1);
        const RoomMember* requester = room->FindMember(actor);
        if (!requester) return;
        const RoomMember who = *requester;
        for (NetworkViewObserver* observer : view->Observers()) {
            try {
                // The first observer that returns true has dealt with the request. One that throws
                // ends it too, so no other observer answers a request that was half handled. If
                // none takes it, the owner stays as it is.
                if (observer->OnViewOwnershipRequest(*view, who)) break;
            } catch (const std::exception& e) {
                LogError("Ownership request for view " + std::to_string(viewId) + " failed: " + e.what());
                break;
            }
        }
        return;
    }
    if (type == RP::OWNER) {
        // The service's word on ownership replaces whatever was set here ahead of it; without an
        // owner field the view falls to the master client.
        if (view) view->ownerId = IntOr(notice, "owner", 0);
        return;
    }
    LogError("Unknown message \"" + type + "\" from the room service dropped");
}

} // namespace Platform
