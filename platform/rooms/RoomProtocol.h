#pragma once

#include <string_view>

#include "platform/rooms/RoomValue.h"

// The messages between a room client and the room service. Every message is
// one RoomValue object {"type": <one of the names below>, ...fields}; a
// backend carries it as it likes (the hub as MessagePack bytes in memory, the
// network backend as MessagePack over a WebSocket). Clients never name
// themselves: the service stamps the sender ("sender", actor ids, owners) from
// the connection a request arrived on and ignores any such field a client puts
// in. Every request is answered, if at all, by later messages; nothing is
// answered inside the call that sent it.
//
// Client -> service (requests)
//   joinLobby        {lobby}                         default lobby: ""
//   leaveLobby       {}
//   createRoom       {name, options, member}         name "" lets the service choose one
//   joinRoom         {name, member}
//   joinOrCreateRoom {name, options, member}
//   joinRandomRoom   {expected, maxPlayers, member}  maxPlayers 0: any size
//   leaveRoom        {}
//   setName          {name}
//   setMemberProperties {properties}                 the sender's own; a null value removes its key
//   setRoomProperties   {properties}
//   setRoomOpen      {open}                          master client only
//   setRoomVisible   {visible}                       master client only
//   instantiate      {viewId, template, position, rotation, group, data, roomObject, time}
//                    viewId in the sender's own range (actor * VIEW_ID_RANGE + n), or for a
//                    room object (master client only) in the room range
//   destroy          {viewId}                        owner, or the master client for a room object
//   destroyOwnObjects {}                             every object the sender created
//   rpc              {viewId, method, target, params, time}   target: RpcRecipients value
//   stream           {viewId, values, time}          owner only
//   requestOwnership {viewId}
//   transferOwnership {viewId, actor}                owner only
//   raiseEvent       {code, content, group}          group: ReceiverGroup value
//
//   where options = {isOpen, isVisible, maxPlayers, publishUserId, properties, lobbyKeys}
//         member  = {name, properties}
//
// Service -> client (notices)
//   connected        {userId}                        the connection is up
//   connectFailed    {cause}                         DisconnectCause value; the connection is gone
//   connectionLost   {cause}                         an established connection broke
//   maxUsersReached  {}                              followed by connectFailed
//   joinedLobby      {lobby}
//   leftLobby        {}
//   roomList         {rooms: [{name, playerCount, maxPlayers, isOpen, properties}]}
//   joinedRoom       {created, actor, room: {name, isOpen, isVisible, maxPlayers,
//                     publishUserId, properties, lobbyKeys, master}, members: [member...]}
//                    followed by an instantiate (and buffered rpcs) for every live object
//   createFailed / joinFailed / randomJoinFailed {code, message}   RoomErrorCode value
//   leftRoom         {}
//   memberJoined     {member}                        member = {actor, name, userId, properties}
//   memberLeft       {actor}
//   masterChanged    {actor}
//   memberName       {actor, name}
//   memberProperties {actor, changes}
//   roomProperties   {changes}
//   roomState        {isOpen, isVisible}
//   instantiate      {viewId, template, position, rotation, group, data, owner, creator,
//                     sender, time}                  owner 0: the master client
//   destroy          {viewId}
//   rpc              {viewId, method, params, sender, time}
//   stream           {viewId, values, sender, time}
//   ownershipRequest {viewId, requester}             sent to the owner only
//   owner            {viewId, owner}                 owner 0: the master client
//   event            {code, content, sender}
//   refused          {request, reason[, viewId, owner]}  a request the service would not carry out;
//                    a refused creation names its view (the client removes its copy), a refused
//                    hand-over the view's real owner

namespace Platform::RoomProtocol {

// requests
inline constexpr std::string_view JOIN_LOBBY = "joinLobby";
inline constexpr std::string_view LEAVE_LOBBY = "leaveLobby";
inline constexpr std::string_view CREATE_ROOM = "createRoom";
inline constexpr std::string_view JOIN_ROOM = "joinRoom";
inline constexpr std::string_view JOIN_OR_CREATE_ROOM = "joinOrCreateRoom";
inline constexpr std::string_view JOIN_RANDOM_ROOM = "joinRandomRoom";
inline constexpr std::string_view LEAVE_ROOM = "leaveRoom";
inline constexpr std::string_view SET_NAME = "setName";
inline constexpr std::string_view SET_MEMBER_PROPERTIES = "setMemberProperties";
inline constexpr std::string_view SET_ROOM_PROPERTIES = "setRoomProperties";
inline constexpr std::string_view SET_ROOM_OPEN = "setRoomOpen";
inline constexpr std::string_view SET_ROOM_VISIBLE = "setRoomVisible";
inline constexpr std::string_view INSTANTIATE = "instantiate";
inline constexpr std::string_view DESTROY = "destroy";
inline constexpr std::string_view DESTROY_OWN_OBJECTS = "destroyOwnObjects";
inline constexpr std::string_view RPC = "rpc";
inline constexpr std::string_view STREAM = "stream";
inline constexpr std::string_view REQUEST_OWNERSHIP = "requestOwnership";
inline constexpr std::string_view TRANSFER_OWNERSHIP = "transferOwnership";
inline constexpr std::string_view RAISE_EVENT = "raiseEvent";

// notices (instantiate, destroy, rpc and stream share their request's name)
inline constexpr std::string_view CONNECTED = "connected";
inline constexpr std::string_view CONNECT_FAILED = "connectFailed";
inline constexpr std::string_view CONNECTION_LOST = "connectionLost";
inline constexpr std::string_view MAX_USERS_REACHED = "maxUsersReached";
inline constexpr std::string_view JOINED_LOBBY = "joinedLobby";
inline constexpr std::string_view LEFT_LOBBY = "leftLobby";
inline constexpr std::string_view ROOM_LIST = "roomList";
inline constexpr std::string_view JOINED_ROOM = "joinedRoom";
inline constexpr std::string_view CREATE_FAILED = "createFailed";
inline constexpr std::string_view JOIN_FAILED = "joinFailed";
inline constexpr std::string_view RANDOM_JOIN_FAILED = "randomJoinFailed";
inline constexpr std::string_view LEFT_ROOM = "leftRoom";
inline constexpr std::string_view MEMBER_JOINED = "memberJoined";
inline constexpr std::string_view MEMBER_LEFT = "memberLeft";
inline constexpr std::string_view MASTER_CHANGED = "masterChanged";
inline constexpr std::string_view MEMBER_NAME = "memberName";
inline constexpr std::string_view MEMBER_PROPERTIES = "memberProperties";
inline constexpr std::string_view ROOM_PROPERTIES = "roomProperties";
inline constexpr std::string_view ROOM_STATE = "roomState";
inline constexpr std::string_view OWNERSHIP_REQUEST = "ownershipRequest";
inline constexpr std::string_view OWNER = "owner";
inline constexpr std::string_view EVENT = "event";
inline constexpr std::string_view REFUSED = "refused";

/// View ids: 1..SCENE_VIEW_ID_MAX are views placed in scenes (the same on every
/// client); room objects take ids above that in range 0; a member's objects take
/// ids in [actor * VIEW_ID_RANGE + 1, (actor + 1) * VIEW_ID_RANGE).
inline constexpr int SCENE_VIEW_ID_MAX = 999;
inline constexpr int VIEW_ID_RANGE = 100000;

/// The largest value, in encoded bytes, one member or room property may hold.
/// Bigger values are refused with a warning; the rest of the change applies.
inline constexpr std::size_t MAX_PROPERTY_VALUE_BYTES = 4096;

/// What one room may put in every lobby client's room list (the server keeps the
/// same limits): its name's UTF-8 bytes, the keys it lists, and the bytes of its
/// listed properties together (each key's bytes and its value's encoded bytes).
/// A longer name or more keys fail the creation; a listed value over the total is
/// refused with a warning, the rest of the change applies.
inline constexpr std::size_t MAX_ROOM_NAME_BYTES = 64;
inline constexpr std::size_t MAX_LOBBY_KEYS = 8;
inline constexpr std::size_t MAX_LISTED_BYTES = 512;

/// Buffered remote calls are kept for later members only while their object is
/// in the room and their sender stays, and within these limits (calls, and bytes
/// of their parameters); a call past them still reaches the present members, and
/// its sender is told it was not kept.
inline constexpr std::size_t MAX_BUFFERED_CALLS_PER_MEMBER = 64;
inline constexpr std::size_t MAX_BUFFERED_BYTES_PER_MEMBER = 32 * 1024;
inline constexpr std::size_t MAX_BUFFERED_CALLS_PER_ROOM = 256;
inline constexpr std::size_t MAX_BUFFERED_BYTES_PER_ROOM = 128 * 1024;

/// A message of that type.
inline RoomValue Message(std::string_view type) {
    RoomValue m = RoomValue::object();
    m["type"] = type;
    return m;
}
/// The message's type, or empty when it has none.
inline std::string TypeOf(const RoomValue& message) {
    if (!message.is_object()) return {};
    auto it = message.find("type");
    return (it != message.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

} // namespace Platform::RoomProtocol
