/*
 * Passes the room service's reports on to registered handlers and wraps the service's member,
 * property and object calls. Each report override runs the base class step first, then notifies,
 * so handlers see the state the base class leaves behind. There are two separate handler lists:
 * one for matching events, emptied after each scene load, and one for raw room events, which a
 * scene load leaves alone. Both hold an equal handler at most once and are copied before they are
 * called.
 */
#include "game/foundation/room/MatchingManager.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

const char* ToString(MatchingEvent e) {
    switch (e) {
        case MatchingEvent::START_SERVICE: return "START_SERVICE";
        case MatchingEvent::END_SERVICE: return "END_SERVICE";
        case MatchingEvent::JOIN_LOBBY: return "JOIN_LOBBY";
        case MatchingEvent::LEAVE_LOBBY: return "LEAVE_LOBBY";
        case MatchingEvent::JOIN_ROOM: return "JOIN_ROOM";
        case MatchingEvent::LEAVE_ROOM: return "LEAVE_ROOM";
        case MatchingEvent::START_ROOM: return "START_ROOM";
        case MatchingEvent::DECIDE_ROOM: return "DECIDE_ROOM";
        case MatchingEvent::ADD_MEMBER: return "ADD_MEMBER";
        case MatchingEvent::REMOVE_MEMBER: return "REMOVE_MEMBER";
        case MatchingEvent::JOIN_ROOM_FAILED: return "JOIN_ROOM_FAILED";
        case MatchingEvent::CHANGE_ROOM_OWNER: return "CHANGE_ROOM_OWNER";
        case MatchingEvent::CHANGE_ROOM_INFO: return "CHANGE_ROOM_INFO";
        case MatchingEvent::CHANGE_PLAYER_INFO: return "CHANGE_PLAYER_INFO";
        case MatchingEvent::CREATE_ROOM_FAILED: return "CREATE_ROOM_FAILED";
        case MatchingEvent::ROOM_LIST_UPDATED: return "ROOM_LIST_UPDATED";
        case MatchingEvent::FAILED_TO_CONNECTION: return "FAILED_TO_CONNECTION";
        case MatchingEvent::RANDOM_JOIN_ROOM_FAILED: return "RANDOM_JOIN_ROOM_FAILED";
        case MatchingEvent::SYNC_ELAPSED_START_WAIT_SECONDS: return "SYNC_ELAPSED_START_WAIT_SECONDS";
        case MatchingEvent::CHANGE_MATCHING_TIMED: return "CHANGE_MATCHING_TIMED";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "?";
}

void MatchingManager::OnCreate() {
    RoomServiceManager::OnCreate();
    // The returned id is kept because OnTeardown needs it to remove this handler again.
    sceneLoadedHandler = GetWorld().AddSceneLoadedHandler([this](Engine::Scene&, Engine::LoadSceneMode) { OnSceneLoaded(); });
}

void MatchingManager::OnTeardown() {
    // The handler captures this, so it has to be removed before the manager is gone, or a later
    // scene load would call into a dead object.
    GetWorld().RemoveSceneLoadedHandler(sceneLoadedHandler);
    RoomServiceManager::OnTeardown();
}

// --- handlers ---------------------------------------------------------------------------------

void MatchingManager::RegisterOnNotifyMatchingEvent(const OnNotifyMathingEventDelegate& handler) {
    // Registering again moves the handler to the end of the list instead of making it run twice.
    // Equality means the same object and the same member operation.
    std::erase(onNotifyMatchingEvent, handler);
    onNotifyMatchingEvent.push_back(handler);
}

void MatchingManager::UnregisterOnNotifyMatchingEvent(const OnNotifyMathingEventDelegate& handler) {
    std::erase(onNotifyMatchingEvent, handler);
}

void MatchingManager::NotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters) {
    // The copy keeps the loop valid when a handler registers, unregisters or triggers a clear. It
    // also means that a handler removed during the round is still called in that round, while one
    // added waits for the next event. A handler bound to a destroyed engine object does nothing
    // when called.
    const std::vector<OnNotifyMathingEventDelegate> handlers = onNotifyMatchingEvent;
    for (const OnNotifyMathingEventDelegate& handler : handlers) handler(e, parameters);
}

// Objects that outlive a scene load must register again afterwards to keep receiving matching
// events. Room event receivers in raiseEventCallbacks are kept.
void MatchingManager::OnSceneLoaded() { onNotifyMatchingEvent.clear(); }

// --- members ------------------------------------------------------------------------------------

void MatchingManager::SetPlayerCustomProperty(std::string_view key, Platform::RoomValue value) {
    // The table kept here is the master copy: a key set earlier is sent again with every later
    // change, so setting one key does not drop the others.
    playerCustomProperties[std::string(key)] = std::move(value);
    Service().SetLocalMemberProperties(playerCustomProperties);
}

// Reads the properties the room holds for that member, not the local table, so even the local
// member's value comes from the service. The result is returned by value and does not depend on
// the member staying in the room.
std::optional<Platform::RoomValue> MatchingManager::GetPlayerCustomProperty(int playerId, std::string_view key) const {
    const Platform::RoomMember* member = GetRoomMember(playerId);
    if (!member) return std::nullopt;
    auto it = member->properties.find(std::string(key));
    if (it == member->properties.end()) return std::nullopt;
    return *it;
}

const Platform::RoomMember* MatchingManager::GetRoomMember(int id) const { return Service().FindMember(id); }

int MatchingManager::GetPlayerIndex() const {
    const Platform::Room* room = Service().CurrentRoom();
    if (!room) return 0;  // alone: the list would hold only the local member
    const int self = Service().LocalActorId();
    // Counting lower ids closes the gaps left by members who have gone: with ids 2, 5 and 9, the
    // member with id 5 gets index 1. If id 2 then leaves, the same member becomes index 0, so the
    // index must not be stored as a lasting identity.
    return static_cast<int>(std::count_if(room->members.begin(), room->members.end(),
                                          [self](const Platform::RoomMember& m) { return m.actorId < self; }));
}

void MatchingManager::Clear() { Service().DestroyLocalMemberObjects(); }

// --- connection and mode ---------------------------------------------------------------------------

void MatchingManager::Connect() {
    RoomServiceManager::Connect();
    // A fresh connection starts the count again; Reconnect only raises it and sets no limit of its
    // own.
    reconnectionTryCount = 0;
}

void MatchingManager::Reconnect() {
    ++reconnectionTryCount;
    Service().Reconnect();
}

Engine::SceneObject* MatchingManager::CreateNetworkPlayer(std::string_view name) {
    // The name is appended directly to the path prefix, which already ends in a slash.
    return Service().Instantiate(std::string(TEMPLATE_PATH_PLAYER_ROOT) + std::string(name), Engine::Vector3(0.0f),
                                 Engine::IdentityRotation(), 0, nullptr);
}

// --- room events ---------------------------------------------------------------------------------------

void MatchingManager::RaiseEvent(std::uint8_t eventCode, Platform::RoomValue eventContent, Platform::ReceiverGroup receiverGroup) {
    Service().RaiseEvent(eventCode, std::move(eventContent), receiverGroup);
}

void MatchingManager::RegisterRaiseEventCallback(const RaiseEventCallback& callback) {
    // Same rule as for matching events: an equal callback moves to the end and runs once per room
    // event.
    std::erase(raiseEventCallbacks, callback);
    raiseEventCallbacks.push_back(callback);
}

void MatchingManager::UnregisterRaiseEventCallback(const RaiseEventCallback& callback) {
    std::erase(raiseEventCallbacks, callback);
}

void MatchingManager::OnRoomEvent(std::uint8_t eventCode, const Platform::RoomValue& content, const Platform::RoomMember& sender) {
    // Copied for the same reason as in NotifyMatchingEvent: a receiver may change the list while
    // it is being walked. Receivers get only the sender's actor id and can look up the member
    // through GetRoomMember.
    const std::vector<RaiseEventCallback> receivers = raiseEventCallbacks;
    for (const RaiseEventCallback& receiver : receivers) receiver(eventCode, content, sender.actorId);
}

// --- reports ---------------------------------------------------------------------------------------------

MatchingEventParameters MatchingManager::CodeAndMessage(int code, const std::string& message) {
    // Fixes the layout of the failure events: the code is at index 0 and the message at index 1,
    // both read with ValueAt.
    return {Platform::RoomValue(code), Platform::RoomValue(message)};
}

void MatchingManager::OnConnectedToMaster() {
    RoomServiceManager::OnConnectedToMaster();
    NotifyMatchingEvent(MatchingEvent::START_SERVICE, {});
}

void MatchingManager::OnDisconnectedFromService() {
    RoomServiceManager::OnDisconnectedFromService();
    NotifyMatchingEvent(MatchingEvent::END_SERVICE, {});
}

// The name is set before the base step and the notification, so JOIN_LOBBY handlers run after it
// is in place.
void MatchingManager::OnJoinedLobby() {
    // Nothing in the game sets playerName, so members are named by the start of their user id.
    Service().SetLocalName(playerName.empty() ? Uuid().substr(0, 5) : playerName);
    RoomServiceManager::OnJoinedLobby();
    NotifyMatchingEvent(MatchingEvent::JOIN_LOBBY, {});
}

void MatchingManager::OnJoinedRoom() {
    RoomServiceManager::OnJoinedRoom();
    NotifyMatchingEvent(MatchingEvent::JOIN_ROOM, {});
}

void MatchingManager::OnLeftRoom() {
    RoomServiceManager::OnLeftRoom();
    NotifyMatchingEvent(MatchingEvent::LEAVE_ROOM, {});
}

void MatchingManager::OnMemberConnected(const Platform::RoomMember& member) {
    RoomServiceManager::OnMemberConnected(member);
    // The member travels at index 0, where MemberAt finds it; ValueAt would give null there.
    NotifyMatchingEvent(MatchingEvent::ADD_MEMBER, {member});
}

void MatchingManager::OnMemberDisconnected(const Platform::RoomMember& member) {
    RoomServiceManager::OnMemberDisconnected(member);
    NotifyMatchingEvent(MatchingEvent::REMOVE_MEMBER, {member});
}

void MatchingManager::OnJoinRoomFailed(int code, const std::string& message) {
    RoomServiceManager::OnJoinRoomFailed(code, message);
    NotifyMatchingEvent(MatchingEvent::JOIN_ROOM_FAILED, CodeAndMessage(code, message));
}

void MatchingManager::OnMasterClientSwitched(const Platform::RoomMember& member) {
    RoomServiceManager::OnMasterClientSwitched(member);
    NotifyMatchingEvent(MatchingEvent::CHANGE_ROOM_OWNER, {member});
}

void MatchingManager::OnRoomPropertiesChanged(const Platform::RoomValue& changes) {
    RoomServiceManager::OnRoomPropertiesChanged(changes);
    // Carries only the changes the service reported, at index 0 as a value.
    NotifyMatchingEvent(MatchingEvent::CHANGE_ROOM_INFO, {changes});
}

void MatchingManager::OnMemberPropertiesChanged(const Platform::RoomMember& member, const Platform::RoomValue& changes) {
    RoomServiceManager::OnMemberPropertiesChanged(member, changes);
    // Mixed layout: the member is at index 0 and its changes at index 1, so handlers need MemberAt
    // for the first and ValueAt for the second.
    NotifyMatchingEvent(MatchingEvent::CHANGE_PLAYER_INFO, {member, changes});
}

void MatchingManager::OnCreateRoomFailed(int code, const std::string& message) {
    RoomServiceManager::OnCreateRoomFailed(code, message);
    NotifyMatchingEvent(MatchingEvent::CREATE_ROOM_FAILED, CodeAndMessage(code, message));
}

void MatchingManager::OnReceivedRoomListUpdate() {
    RoomServiceManager::OnReceivedRoomListUpdate();
    // The event carries no list; it only signals that an update arrived.
    NotifyMatchingEvent(MatchingEvent::ROOM_LIST_UPDATED, {});
}

void MatchingManager::OnFailedToConnectToService(Platform::DisconnectCause cause) {
    RoomServiceManager::OnFailedToConnectToService(cause);
    // The cause goes to the base class only; handlers of this event get no parameters.
    NotifyMatchingEvent(MatchingEvent::FAILED_TO_CONNECTION, {});
}

void MatchingManager::OnRandomJoinFailed(int code, const std::string& message) {
    RoomServiceManager::OnRandomJoinFailed(code, message);
    NotifyMatchingEvent(MatchingEvent::RANDOM_JOIN_ROOM_FAILED, CodeAndMessage(code, message));
}

} // namespace ZUNT::VR::Morv
