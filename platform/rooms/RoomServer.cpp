/*
 * Relays messages between clients that share a room and keeps what a later member needs to catch
 * up. A connection comes from Open, and its requests then enter through Handle, which sorts them
 * into lobby, room and in-room work; typed stream updates enter through HandleStream. Results and
 * refusals leave through the outbox callbacks. A connection holds the key of its room rather than
 * a pointer, and RoomOf joins the two. Object ownership, the master role and the totals of
 * buffered calls are decided here, and LeaveRoom unwinds them when a member goes.
 */
#include "platform/rooms/RoomServer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Platform {

namespace RP = RoomProtocol;

// One client, in or out of a room. The name and user id are copied into a Member on joining, so a
// later name change has to be written to both. roomKey and actorId are set together in JoinRoom
// and cleared together in LeaveRoom.
struct RoomServer::Connection {
    ConnectionId id = 0;
    std::string gameVersion;
    std::string userId;
    std::string name;
    bool inLobby = false;
    std::string lobby;
    std::string roomKey;  // empty: not in a room
    // Zero while outside a room; inside, the number that ties this connection to its Member entry.
    int actorId = 0;
};

// A connection's presence in one room. Its properties live here and not in Connection, so they are
// gone once it leaves.
struct RoomServer::Member {
    int actorId = 0;
    ConnectionId connection = 0;
    std::string name;
    std::string userId;
    RoomValue properties = RoomValue::object();
    // This and bufferedBytes are running totals: KeepCall adds to them and ForgetCalls subtracts,
    // so that the limits can be tested without walking the objects.
    std::size_t bufferedCalls = 0;  // what it keeps for later members
    std::size_t bufferedBytes = 0;
};

// A remote call stored on its target object and replayed by SendJoined. The size is stored with it
// so that ForgetCalls takes off exactly what KeepCall added.
struct RoomServer::BufferedCall {
    RoomValue notice;
    std::size_t bytes = 0;  // of its parameters
    int sender = 0;
};

// A networked object made by Instantiate. Owner and creator start out equal; a transfer changes
// only the owner, while the creator decides whether the object goes when a member leaves.
struct RoomServer::Object {
    int viewId = 0;
    std::uint64_t sequence = 0;  // creation order, for members who join later
    // Its owner field can be out of date after a transfer, so SendJoined overwrites that field
    // before sending.
    RoomValue creation;          // the instantiate notice as first sent
    int owner = 0;               // 0: the master client
    int creator = 0;             // 0: the room
    std::vector<BufferedCall> bufferedRpcs;
};

// The state of one room. It exists while it has members: CreateRoom puts the creator in at once,
// and LeaveRoom erases the room when the last one goes.
struct RoomServer::ServerRoom {
    std::string key;
    std::string name;
    std::string gameVersion;
    // Rises with each room created, so a lower number means an older room. Random joins and the
    // room list both order by it.
    std::uint64_t sequence = 0;
    bool isOpen = true;
    bool isVisible = true;
    bool publishUserId = true;
    int maxPlayers = 0;
    RoomValue properties = RoomValue::object();
    std::vector<std::string> lobbyKeys;
    std::vector<Member> members;  // in joining order
    int master = 0;
    // Counts up and is not wound back when a member leaves, so an id found in an old creator or
    // sender field cannot match a newcomer.
    int nextActor = 1;
    std::map<int, Object> objects;
    std::uint64_t nextObjectSequence = 1;
    // Holds just the scene views that were handed over; a view without an entry belongs to the
    // master client.
    std::map<int, int> sceneOwners;  // scene views handed to a member
    std::size_t bufferedCalls = 0;   // what the room keeps for later members
    std::size_t bufferedBytes = 0;

    // The pointer leads into the members vector, so it must not be used after a member is added or
    // erased.
    Member* FindMember(int actor) {
        for (Member& m : members)
            if (m.actorId == actor) return &m;
        return nullptr;
    }
    // A maxPlayers of 0 means no limit. With 4, the room is full from the fourth member on.
    bool IsFull() const { return maxPlayers > 0 && static_cast<int>(members.size()) >= maxPlayers; }
};

namespace {

// Keeps game versions apart: "Arena" under version 1.0 and under 1.1 are two rooms that can exist
// side by side.
std::string RoomKey(const std::string& version, const std::string& name) { return version + "\n" + name; }

// The pointer leads into the message and lives no longer than it does. A field that is present but
// null gives a non-null pointer.
const RoomValue* Field(const RoomValue& message, const char* name) {
    auto it = message.find(name);
    return it == message.end() ? nullptr : &*it;
}
// Leaves out untouched on failure, so a caller's default survives. Absent and wrongly typed both
// give false, which is why optional fields are tested with Field first and only then read.
bool IntField(const RoomValue& message, const char* name, int& out) {
    const RoomValue* v = Field(message, name);
    if (!v || !Matches(*v, RoomValueType::Int)) return false;
    out = v->get<int>();
    return true;
}
bool StringField(const RoomValue& message, const char* name, std::string& out) {
    const RoomValue* v = Field(message, name);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}
bool BoolField(const RoomValue& message, const char* name, bool& out) {
    const RoomValue* v = Field(message, name);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}
/// An object field, or an empty table when absent; none when present but not a table.
std::optional<RoomValue> TableField(const RoomValue& message, const char* name) {
    const RoomValue* v = Field(message, name);
    if (!v || v->is_null()) return RoomValue::object();
    if (!v->is_object()) return std::nullopt;
    return *v;
}
// A missing or wrongly typed time becomes 0.0 instead of failing the request.
double TimeField(const RoomValue& message) {
    const RoomValue* v = Field(message, "time");
    return (v && Matches(*v, RoomValueType::Float)) ? v->get<double>() : 0.0;
}

// Carries no type yet; callers add the notice type that matches the request.
RoomValue Failure(RoomErrorCode code, const std::string& message) {
    return RoomValue{{"code", static_cast<int>(code)}, {"message", message}};
}

// Advances the caller's state and returns a scrambled copy, so equal seeds give equal sequences.
// The unsigned arithmetic is meant to wrap around.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/// Bytes a room's listed properties take together (see RoomProtocol::MAX_LISTED_BYTES).
std::size_t ListedBytes(const RoomValue& properties, const std::vector<std::string>& lobbyKeys) {
    std::size_t total = 0;
    std::vector<std::string> seen;
    for (const std::string& key : lobbyKeys) {
        // A key named twice in the lobby list counts once, as it also shows up once in a list
        // entry.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(key);
        // The length of the key counts along with its value: a 5-byte key whose value encodes to
        // 20 bytes adds 25.
        if (auto p = properties.find(key); p != properties.end()) total += key.size() + EncodedSize(*p);
    }
    return total;
}

// Must pass before a number is cast to RpcRecipients. The bound is the AllBufferedViaServer value,
// so a recipient kind numbered above it would be turned away until the bound moves.
bool IsRpcTarget(int target) { return target >= 0 && target <= static_cast<int>(RpcRecipients::AllBufferedViaServer); }
bool IsBuffered(RpcRecipients target) {
    return target == RpcRecipients::AllBuffered || target == RpcRecipients::OthersBuffered ||
           target == RpcRecipients::AllBufferedViaServer;
}

} // namespace

// The seed is read from the constructor's parameter, not from the member of the same name, so the
// result does not depend on the order in which the members are declared.
RoomServer::RoomServer(Outbox outbox, Options options)
    : outbox(std::move(outbox)), options(options), randomState(options.seed) {}

// Stands below the nested structs because destroying the unique_ptrs to Connection and ServerRoom
// needs their complete types.
RoomServer::~RoomServer() = default;

// --- connections -----------------------------------------------------------------------

RoomServer::ConnectionId RoomServer::Open(const ConnectionSettings& settings) {
    // An id is used up even when the connection is then refused. Nothing is stored for a refused
    // one, so later requests under that id are ignored by Handle.
    const ConnectionId id = nextConnectionId++;
    if (!acceptingConnections) {
        Deliver(id, RoomValue{{"type", RP::CONNECT_FAILED}, {"cause", static_cast<int>(DisconnectCause::ServerRefused)}});
        return id;
    }
    // A limit of 0 or less switches the check off. With a limit of 100, the hundred-and-first open
    // connection is refused, and it gets two notices: the reason first, then the failure.
    if (options.maxConnections > 0 && static_cast<int>(connections.size()) >= options.maxConnections) {
        Deliver(id, RP::Message(RP::MAX_USERS_REACHED));
        Deliver(id, RoomValue{{"type", RP::CONNECT_FAILED},
                              {"cause", static_cast<int>(DisconnectCause::MaxConcurrentUsersReached)}});
        return id;
    }
    auto c = std::make_unique<Connection>();
    c->id = id;
    c->gameVersion = settings.gameVersion;
    c->name = settings.memberName;
    c->userId = NewUserId();
    // Copied out because c is empty once it has been moved into the map.
    const std::string userId = c->userId;
    connections.emplace(id, std::move(c));
    Deliver(id, RoomValue{{"type", RP::CONNECTED}, {"userId", userId}});
    return id;
}

void RoomServer::Close(ConnectionId connection) {
    auto it = connections.find(connection);
    if (it == connections.end()) return;
    // Has to come before the erase, since leaving still needs the Connection. The other members
    // get the usual notices, while the closing connection is not told.
    LeaveRoom(*it->second, /*notify*/ false);
    connections.erase(it);
}

std::string RoomServer::NewUserId() {
    // A version-4 style id, from the server's own seeded generator.
    const std::uint64_t a = SplitMix(randomState);
    // Drawn in a separate statement so that a is taken before b, which keeps the ids of a given
    // seed repeatable.
    const std::uint64_t b = SplitMix(randomState);
    char text[40];
    // The text has 36 characters plus the terminator, so 40 bytes suffice. The 4 is written as a
    // literal, and 0x8000 over 14 random bits makes the fourth group begin with 8, 9, a or b.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                  static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                  static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

// Wraps a single receiver in a list of one. Without an outbox the notice is dropped.
void RoomServer::Deliver(ConnectionId to, const RoomValue& notice) {
    if (outbox) outbox(std::vector<ConnectionId>{to}, notice);
}

// Answers a well-formed request that the rules do not allow: a warning in the log and a notice to
// the sender alone. Fields of extra are merged in last and replace fields of the same name; a
// denied transfer uses this to report the real owner.
void RoomServer::Refuse(Connection& from, std::string_view request, const std::string& reason, const RoomValue& extra) {
    console.LogWarning("[RoomServer] Refused " + std::string(request) + " from member " + std::to_string(from.actorId) +
                       " (connection " + std::to_string(from.id) + "): " + reason);
    RoomValue notice{{"type", RP::REFUSED}, {"request", request}, {"reason", reason}};
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) notice[it.key()] = it.value();
    Deliver(from.id, std::move(notice));
}

// Answers a request whose shape is wrong, and logs it as an error, unlike Refuse. Without a
// readable type the request is reported as "message".
void RoomServer::Malformed(Connection& from, const RoomValue& request, const std::string& problem) {
    std::string type = RP::TypeOf(request);
    if (type.empty()) type = "message";
    console.LogError("[RoomServer] Malformed " + type + " from connection " + std::to_string(from.id) + ": " + problem);
    Deliver(from.id, RoomValue{{"type", RP::REFUSED}, {"request", type}, {"reason", "malformed: " + problem}});
}

// Looks the room up afresh on each call. The pointer is valid until the room is erased, which
// LeaveRoom does when it empties.
RoomServer::ServerRoom* RoomServer::RoomOf(const Connection& c) {
    if (c.roomKey.empty()) return nullptr;
    auto it = rooms.find(c.roomKey);
    return it == rooms.end() ? nullptr : it->second.get();
}

// --- requests ----------------------------------------------------------------------------

void RoomServer::Handle(ConnectionId from, const RoomValue& request) {
    auto it = connections.find(from);
    // Requests from a closed or refused connection end here without an answer.
    if (it == connections.end()) return;
    Connection& c = *it->second;
    if (!request.is_object()) return Malformed(c, request, "not a message");
    const std::string type = RP::TypeOf(request);

    if (type == RP::JOIN_LOBBY || type == RP::LEAVE_LOBBY || type == RP::SET_NAME) return HandleLobby(c, type, request);
    if (type == RP::CREATE_ROOM || type == RP::JOIN_ROOM || type == RP::JOIN_OR_CREATE_ROOM ||
        type == RP::JOIN_RANDOM_ROOM || type == RP::LEAVE_ROOM)
        return HandleRoomRequest(c, type, request);

    static const std::string inRoomRequests[] = {
        std::string(RP::SET_MEMBER_PROPERTIES), std::string(RP::SET_ROOM_PROPERTIES), std::string(RP::SET_ROOM_OPEN),
        std::string(RP::SET_ROOM_VISIBLE),      std::string(RP::INSTANTIATE),         std::string(RP::DESTROY),
        std::string(RP::DESTROY_OWN_OBJECTS),   std::string(RP::RPC),                 std::string(RP::STREAM),
        std::string(RP::REQUEST_OWNERSHIP),     std::string(RP::TRANSFER_OWNERSHIP),  std::string(RP::RAISE_EVENT)};
    // Checked before the room lookup, so an unknown type is reported as malformed even when the
    // sender is outside a room. A new in-room request has to be added to this list as well as to
    // HandleInRoom.
    if (std::find(std::begin(inRoomRequests), std::end(inRoomRequests), type) == std::end(inRoomRequests))
        return Malformed(c, request, "unknown message type \"" + type + "\"");
    ServerRoom* room = RoomOf(c);
    if (!room) return Refuse(c, type, "not in a room");
    HandleInRoom(c, *room, type, request);
}

void RoomServer::HandleLobby(Connection& c, const std::string& type, const RoomValue& request) {
    if (type == RP::SET_NAME) {
        std::string name;
        if (!StringField(request, "name", name)) return Malformed(c, request, "name is not a text");
        c.name = name;
        // The room keeps its own copy of the name, so it is updated too and the other members are
        // told. The sender gets no echo.
        if (ServerRoom* room = RoomOf(c)) {
            if (Member* m = room->FindMember(c.actorId)) m->name = name;
            BroadcastRoom(*room, RoomValue{{"type", RP::MEMBER_NAME}, {"actor", c.actorId}, {"name", name}}, c.id);
        }
        return;
    }
    if (type == RP::JOIN_LOBBY) {
        if (RoomOf(c)) return Refuse(c, type, "in a room");
        std::string lobby;
        // An absent lobby field leaves the text empty, which stands for the default lobby. Joining
        // again while already in a lobby just replaces it.
        if (Field(request, "lobby") && !StringField(request, "lobby", lobby)) return Malformed(c, request, "lobby is not a text");
        c.inLobby = true;
        c.lobby = lobby;
        Deliver(c.id, RoomValue{{"type", RP::JOINED_LOBBY}, {"lobby", lobby}});
        // Follows the joined notice, so the client knows its lobby before the first list arrives.
        SendRoomList(&c);
        return;
    }
    // leaveLobby
    if (!c.inLobby) return;
    c.inLobby = false;
    Deliver(c.id, RP::Message(RP::LEFT_LOBBY));
}

void RoomServer::HandleRoomRequest(Connection& c, const std::string& type, const RoomValue& request) {
    if (type == RP::LEAVE_ROOM) {
        if (!RoomOf(c)) return Refuse(c, type, "not in a room");
        LeaveRoom(c, /*notify*/ true);
        return;
    }
    // The failure type follows the request, so the client can tell which one failed.
    // Join-or-create reports as a failed join, even when the creating half failed.
    const std::string_view failNotice = type == RP::CREATE_ROOM          ? RP::CREATE_FAILED
                                        : type == RP::JOIN_RANDOM_ROOM ? RP::RANDOM_JOIN_FAILED
                                                                        : RP::JOIN_FAILED;
    auto fail = [&](RoomErrorCode code, const std::string& message) {
        RoomValue notice = Failure(code, message);
        notice["type"] = failNotice;
        Deliver(c.id, std::move(notice));
    };
    if (RoomOf(c)) return fail(RoomErrorCode::NotReady, "Already in a room");
    const RoomValue* memberField = Field(request, "member");
    // Missing or oddly typed member data counts as empty; the join still goes ahead.
    const RoomValue member = (memberField && memberField->is_object()) ? *memberField : RoomValue::object();

    if (type == RP::JOIN_RANDOM_ROOM) {
        const auto expected = TableField(request, "expected");
        int maxPlayers = 0;
        if (!expected || (Field(request, "maxPlayers") && !IntField(request, "maxPlayers", maxPlayers)))
            return fail(RoomErrorCode::InvalidRequest, "Malformed random join");
        // Scans the rooms for the oldest one that fits. If rooms with sequence 3 and 5 both match,
        // 3 wins, whatever order the container yields them in.
        ServerRoom* best = nullptr;
        for (auto& [key, room] : rooms) {
            if (room->gameVersion != c.gameVersion || !room->isOpen || !room->isVisible || room->IsFull()) continue;
            // A wanted size of 0 accepts rooms of any size; otherwise the room's limit has to be
            // equal, not just large enough.
            if (maxPlayers != 0 && room->maxPlayers != maxPlayers) continue;
            bool fits = true;
            // Each expected key must be present with an equal value. An empty table therefore fits
            // every room that passed the checks above.
            for (auto e = expected->begin(); e != expected->end() && fits; ++e) {
                auto p = room->properties.find(e.key());
                fits = p != room->properties.end() && *p == e.value();
            }
            if (fits && (!best || room->sequence < best->sequence)) best = room.get();
        }
        if (!best) return fail(RoomErrorCode::NoMatchingRoom, "No match found");
        return JoinRoom(c, *best, member, /*created*/ false, failNotice);
    }

    std::string name;
    if (!StringField(request, "name", name)) return fail(RoomErrorCode::InvalidRequest, "The room name is not a text");
    auto existing = rooms.find(RoomKey(c.gameVersion, name));
    if (type == RP::JOIN_ROOM) {
        if (name.empty() || existing == rooms.end()) return fail(RoomErrorCode::RoomNotFound, "Room " + name + " does not exist");
        return JoinRoom(c, *existing->second, member, false, failNotice);
    }
    // With an empty name this falls through to creation, where the server picks a name.
    if (type == RP::JOIN_OR_CREATE_ROOM && !name.empty() && existing != rooms.end())
        return JoinRoom(c, *existing->second, member, false, failNotice);
    const RoomValue* options = Field(request, "options");
    CreateRoom(c, name, (options && options->is_object()) ? *options : RoomValue::object(), member, failNotice);
}

// Builds the room on the side and puts it in the map only after the checks have passed, so a
// failed request leaves no room behind. The creator then enters through JoinRoom like another
// member.
void RoomServer::CreateRoom(Connection& c, std::string name, const RoomValue& options, const RoomValue& member,
                            std::string_view failNotice) {
    auto fail = [&](RoomErrorCode code, const std::string& message) {
        RoomValue notice = Failure(code, message);
        notice["type"] = failNotice;
        Deliver(c.id, std::move(notice));
    };
    auto room = std::make_unique<ServerRoom>();
    int maxPlayers = 0;
    // The field is optional, but a value that is present has to be valid. 0 is accepted and means
    // unlimited.
    if (Field(options, "maxPlayers") && (!IntField(options, "maxPlayers", maxPlayers) || maxPlayers < 0 || maxPlayers > 255))
        return fail(RoomErrorCode::InvalidRequest, "maxPlayers must be 0 to 255");
    room->maxPlayers = maxPlayers;
    if (Field(options, "isOpen") && !BoolField(options, "isOpen", room->isOpen))
        return fail(RoomErrorCode::InvalidRequest, "isOpen is not a bool");
    if (Field(options, "isVisible") && !BoolField(options, "isVisible", room->isVisible))
        return fail(RoomErrorCode::InvalidRequest, "isVisible is not a bool");
    if (Field(options, "publishUserId") && !BoolField(options, "publishUserId", room->publishUserId))
        return fail(RoomErrorCode::InvalidRequest, "publishUserId is not a bool");
    const auto properties = TableField(options, "properties");
    if (!properties) return fail(RoomErrorCode::InvalidRequest, "properties are not a table");
    if (const RoomValue* keys = Field(options, "lobbyKeys"); keys && !keys->is_null()) {
        if (!Matches(*keys, RoomValueType::StringArray)) return fail(RoomErrorCode::InvalidRequest, "lobbyKeys are not texts");
        // Duplicates are dropped before the count is tested, so "map", "map", "mode" uses two of
        // the allowed keys.
        for (const RoomValue& k : *keys)
            if (std::find(room->lobbyKeys.begin(), room->lobbyKeys.end(), k.get<std::string>()) == room->lobbyKeys.end())
                room->lobbyKeys.push_back(k.get<std::string>());
        if (room->lobbyKeys.size() > RP::MAX_LOBBY_KEYS)
            return fail(RoomErrorCode::InvalidRequest,
                        "A room lists at most " + std::to_string(RP::MAX_LOBBY_KEYS) + " keys in the lobby");
    }
    if (name.size() > RP::MAX_ROOM_NAME_BYTES)
        return fail(RoomErrorCode::InvalidRequest,
                    "The room name is longer than " + std::to_string(RP::MAX_ROOM_NAME_BYTES) + " bytes");

    if (name.empty()) {
        // Skips numbers whose name is taken in this game version: if "Room7" exists, the next try
        // is "Room8". The counter is shared by all versions, so the numbers within one version can
        // have gaps.
        do name = "Room" + std::to_string(nextRoomNumber++);
        while (rooms.count(RoomKey(c.gameVersion, name)));
    } else if (rooms.count(RoomKey(c.gameVersion, name))) {
        return fail(RoomErrorCode::RoomNameTaken, "A room named " + name + " exists already");
    }
    room->name = name;
    room->gameVersion = c.gameVersion;
    room->key = RoomKey(c.gameVersion, name);
    room->sequence = nextRoomSequence++;
    RoomValue applied = RoomValue::object();
    // Needs lobbyKeys filled in first, because they decide which values count towards the listing
    // limit. An oversized property is refused and left out, but the room is still created.
    ApplyProperties(c, room->properties, *properties, applied, RP::CREATE_ROOM, &room->lobbyKeys);

    // The reference stays good after the move, since only the pointer changes hands and the room
    // itself keeps its address.
    ServerRoom& made = *room;
    rooms.emplace(made.key, std::move(room));
    JoinRoom(c, made, member, /*created*/ true, failNotice);
}

// Adds the connection as a member, tells the others, then brings the newcomer up to date. A caller
// must have made sure that the connection is not in a room yet.
void RoomServer::JoinRoom(Connection& c, ServerRoom& room, const RoomValue& member, bool created,
                          std::string_view failNotice) {
    // The creator skips these checks, so a room may be created closed and still be entered by its
    // maker.
    if (!created) {
        auto fail = [&](RoomErrorCode code, const std::string& message) {
            RoomValue notice = Failure(code, message);
            notice["type"] = failNotice;
            Deliver(c.id, std::move(notice));
        };
        if (!room.isOpen) return fail(RoomErrorCode::RoomClosed, "Room " + room.name + " is closed");
        if (room.IsFull()) return fail(RoomErrorCode::RoomFull, "Room " + room.name + " is full");
    }
    Member m;
    m.actorId = room.nextActor++;
    m.connection = c.id;
    std::string name;
    // A name sent with the request replaces the one of the connection, and so stays with it after
    // it leaves the room.
    if (StringField(member, "name", name)) c.name = name;
    m.name = c.name;
    m.userId = c.userId;
    RoomValue applied = RoomValue::object();
    if (const auto properties = TableField(member, "properties"))
        ApplyProperties(c, m.properties, *properties, applied, RP::SET_MEMBER_PROPERTIES);

    c.roomKey = room.key;
    c.actorId = m.actorId;
    // Ends the lobby stay, so the list sent at the end of this method does not go to the newcomer.
    // It has to join a lobby again after leaving to receive lists.
    c.inLobby = false;
    // The first member becomes master. This must run before the push below, when the list is still
    // empty.
    if (room.members.empty()) room.master = m.actorId;
    room.members.push_back(m);

    RoomValue joined{{"actor", m.actorId}, {"name", m.name}, {"properties", m.properties}};
    joined["userId"] = room.publishUserId ? m.userId : std::string();
    // The newcomer is already in the member list, so it is excluded here; it learns about itself
    // from SendJoined.
    BroadcastRoom(room, RoomValue{{"type", RP::MEMBER_JOINED}, {"member", joined}}, c.id);
    SendJoined(c, room, created);
    SendRoomList(nullptr);
}

// Sends a newcomer the whole room in dependency order: room and members, then objects, then kept
// calls, then scene ownership. Nothing in here changes the room, so the collected object pointers
// stay valid.
void RoomServer::SendJoined(Connection& c, ServerRoom& room, bool created) {
    RoomValue members = RoomValue::array();
    for (const Member& m : room.members) {
        RoomValue entry{{"actor", m.actorId}, {"name", m.name}, {"properties", m.properties}};
        // A member sees its own user id even when the room does not publish ids; those of the
        // others are then sent as empty text.
        entry["userId"] = (room.publishUserId || m.connection == c.id) ? m.userId : std::string();
        members.push_back(std::move(entry));
    }
    RoomValue info{{"name", room.name},
                   {"isOpen", room.isOpen},
                   {"isVisible", room.isVisible},
                   {"maxPlayers", room.maxPlayers},
                   {"publishUserId", room.publishUserId},
                   {"properties", room.properties},
                   {"lobbyKeys", room.lobbyKeys},
                   {"master", room.master}};
    Deliver(c.id, RoomValue{{"type", RP::JOINED_ROOM},
                            {"created", created},
                            {"actor", c.actorId},
                            {"room", std::move(info)},
                            {"members", std::move(members)}});

    // What is already there: every live object as it stands, then the calls kept for late joiners.
    std::vector<const Object*> live;
    for (const auto& [id, object] : room.objects) live.push_back(&object);
    // The map is ordered by view id, which says nothing about age, so the objects are sorted back
    // into creation order.
    std::sort(live.begin(), live.end(), [](const Object* a, const Object* b) { return a->sequence < b->sequence; });
    for (const Object* object : live) {
        RoomValue notice = object->creation;
        notice["owner"] = object->owner;
        Deliver(c.id, std::move(notice));
    }
    // A second pass, so that the objects exist on the client before the first call arrives. Calls
    // on one object keep their order; between objects they follow the creation order of the
    // objects, not the time of the calls.
    for (const Object* object : live)
        for (const BufferedCall& call : object->bufferedRpcs) Deliver(c.id, call.notice);
    for (const auto& [viewId, owner] : room.sceneOwners)
        Deliver(c.id, RoomValue{{"type", RP::OWNER}, {"viewId", viewId}, {"owner", owner}});
}

// Takes a connection out of its room and hands back or removes what it had there. notify controls
// only the notice to the leaver itself.
void RoomServer::LeaveRoom(Connection& c, bool notify) {
    ServerRoom* room = RoomOf(c);
    if (!room) return;
    const int actor = c.actorId;
    auto it = std::find_if(room->members.begin(), room->members.end(), [actor](const Member& m) { return m.actorId == actor; });
    // Erased first, so the broadcasts below do not reach the leaver and FindMember no longer finds
    // it.
    if (it != room->members.end()) room->members.erase(it);
    c.roomKey.clear();
    c.actorId = 0;

    // The member's objects go with it, and the calls it left for later members; what it held of others' objects goes back.
    std::vector<int> gone;
    // Ids are collected first because RemoveObject erases from the map this loop walks over.
    for (auto& [viewId, object] : room->objects)
        if (object.creator == actor) gone.push_back(viewId);
    for (int viewId : gone) {
        RemoveObject(*room, viewId);
        BroadcastRoom(*room, RoomValue{{"type", RP::DESTROY}, {"viewId", viewId}});
    }
    // Takes the leaver's calls off objects that stay. Its Member entry is already gone, so
    // ForgetCalls lowers just the totals of the room.
    for (auto& [viewId, object] : room->objects) {
        std::vector<BufferedCall> leaving;
        std::erase_if(object.bufferedRpcs, [&](BufferedCall& call) {
            if (call.sender != actor) return false;
            leaving.push_back(std::move(call));
            return true;
        });
        ForgetCalls(*room, leaving);
    }
    for (auto& [viewId, object] : room->objects) {
        if (object.owner != actor) continue;
        // Goes back to the creator if present, otherwise to 0, the master. If member 3 leaves
        // while holding an object made by member 1, the owner becomes 1; a room object gets 0.
        object.owner = (object.creator != 0 && room->FindMember(object.creator)) ? object.creator : 0;
        BroadcastRoom(*room, RoomValue{{"type", RP::OWNER}, {"viewId", viewId}, {"owner", object.owner}});
    }
    for (auto s = room->sceneOwners.begin(); s != room->sceneOwners.end();) {
        if (s->second == actor) {
            BroadcastRoom(*room, RoomValue{{"type", RP::OWNER}, {"viewId", s->first}, {"owner", 0}});
            // erase returns the next entry, so the loop must not advance the iterator as well.
            s = room->sceneOwners.erase(s);
        } else {
            ++s;
        }
    }
    BroadcastRoom(*room, RoomValue{{"type", RP::MEMBER_LEFT}, {"actor", actor}});
    if (room->master == actor && !room->members.empty()) {
        // The lowest remaining id takes over: if master 1 leaves members 2, 4 and 5 behind, 2
        // becomes master. Members hear of the departure before they hear of the new master.
        int lowest = room->members.front().actorId;
        for (const Member& m : room->members) lowest = std::min(lowest, m.actorId);
        room->master = lowest;
        BroadcastRoom(*room, RoomValue{{"type", RP::MASTER_CHANGED}, {"actor", lowest}});
    }
    // This destroys the room, and the room pointer with it becomes invalid; the lines after it
    // must not use it.
    if (room->members.empty()) rooms.erase(room->key);
    if (notify) Deliver(c.id, RP::Message(RP::LEFT_ROOM));
    SendRoomList(nullptr);
}

// Fills one list that the server reuses to save allocations. The returned reference holds its
// content only until the next call, so use it before sending another broadcast.
const std::vector<RoomServer::ConnectionId>& RoomServer::MembersBut(const ServerRoom& room, ConnectionId except) {
    recipients.clear();
    for (const Member& m : room.members)
        if (m.connection != except) recipients.push_back(m.connection);
    return recipients;
}

// Hands the outbox a single notice with the full list of receivers, and skips the call when nobody
// is left to receive it.
void RoomServer::BroadcastRoom(ServerRoom& room, const RoomValue& notice, ConnectionId except) {
    const std::vector<ConnectionId>& to = MembersBut(room, except);
    if (!to.empty() && outbox) outbox(to, notice);
}

// Exposes the properties named in lobbyKeys and nothing else. A key without a property is left out
// instead of being sent as null.
RoomValue RoomServer::ListEntry(const ServerRoom& room) const {
    RoomValue listed = RoomValue::object();
    for (const std::string& key : room.lobbyKeys)
        if (auto p = room.properties.find(key); p != room.properties.end()) listed[key] = *p;
    return RoomValue{{"name", room.name},
                     {"playerCount", static_cast<int>(room.members.size())},
                     {"maxPlayers", room.maxPlayers},
                     {"isOpen", room.isOpen},
                     {"properties", std::move(listed)}};
}

// Sends complete lists, not changes, either to one connection or, with null, to those in a lobby.
// Each game version sees its own rooms.
void RoomServer::SendRoomList(Connection* only) {
    // Rooms belong to the default lobby; a lobby of another name lists none.
    std::map<std::string, RoomValue> lists;  // by game version
    // Builds a version's list on first use and keeps it for the rest of the call, so many lobby
    // clients of one version cost one build. References into a std::map stay valid as more
    // versions are added.
    auto listFor = [&](const std::string& version) -> const RoomValue& {
        auto it = lists.find(version);
        if (it != lists.end()) return it->second;
        std::vector<const ServerRoom*> listed;
        // Hidden rooms are left out, but closed and full ones stay in the list.
        for (const auto& [key, room] : rooms)
            if (room->gameVersion == version && room->isVisible) listed.push_back(room.get());
        std::sort(listed.begin(), listed.end(), [](const ServerRoom* a, const ServerRoom* b) { return a->sequence < b->sequence; });
        RoomValue entries = RoomValue::array();
        for (const ServerRoom* room : listed) entries.push_back(ListEntry(*room));
        return lists.emplace(version, RoomValue{{"type", RP::ROOM_LIST}, {"rooms", std::move(entries)}}).first->second;
    };
    auto send = [&](Connection& c) {
        if (!c.inLobby) return;
        if (!c.lobby.empty()) return Deliver(c.id, RoomValue{{"type", RP::ROOM_LIST}, {"rooms", RoomValue::array()}});
        Deliver(c.id, listFor(c.gameVersion));
    };
    if (only) return send(*only);
    for (auto& [id, c] : connections) send(*c);
}

// Merges changes into target key by key and collects in applied what took effect, which is what
// callers broadcast. A value that breaks a limit is skipped and the rest still goes through, so a
// request can succeed in part.
void RoomServer::ApplyProperties(Connection& c, RoomValue& target, const RoomValue& changes, RoomValue& applied,
                                 std::string_view request, const std::vector<std::string>* lobbyKeys) {
    std::string tooBig;
    std::string overListing;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Null deletes the key. The deletion is reported in applied even if the key was not there.
        if (it.value().is_null()) {
            target.erase(it.key());
            applied[it.key()] = nullptr;
            continue;
        }
        if (EncodedSize(it.value()) > RP::MAX_PROPERTY_VALUE_BYTES) {
            tooBig += (tooBig.empty() ? "" : ", ") + it.key();
            continue;
        }
        if (lobbyKeys && std::find(lobbyKeys->begin(), lobbyKeys->end(), it.key()) != lobbyKeys->end()) {
            // Tried on a copy, so the new value replaces the old one in the sum. With a limit of
            // 1000 and 900 in use, growing a value from 400 to 450 gives 950 and passes. Keys are
            // judged one after another, so earlier ones in the same request take up space first.
            RoomValue trial = target;
            trial[it.key()] = it.value();
            if (ListedBytes(trial, *lobbyKeys) > RP::MAX_LISTED_BYTES) {
                overListing += (overListing.empty() ? "" : ", ") + it.key();
                continue;
            }
        }
        target[it.key()] = it.value();
        applied[it.key()] = it.value();
    }
    // Keys that broke the same limit share one refusal, so a request brings at most two.
    if (!tooBig.empty())
        Refuse(c, request,
               "property value too big (over " + std::to_string(RP::MAX_PROPERTY_VALUE_BYTES) + " bytes): " + tooBig);
    if (!overListing.empty())
        Refuse(c, request,
               "listed properties too big (over " + std::to_string(RP::MAX_LISTED_BYTES) + " bytes together): " + overListing);
}

void RoomServer::RemoveObject(ServerRoom& room, int viewId) {
    auto it = room.objects.find(viewId);
    if (it == room.objects.end()) return;
    // Must come before the erase, which destroys the calls whose sizes are subtracted here.
    ForgetCalls(room, it->second.bufferedRpcs);
    room.objects.erase(it);
}

// Lowers the totals of the room and, if still present, of the sender. The counters are unsigned,
// so a call has to be given back exactly once or they wrap to huge values.
void RoomServer::ForgetCalls(ServerRoom& room, const std::vector<BufferedCall>& calls) {
    for (const BufferedCall& call : calls) {
        room.bufferedCalls -= 1;
        room.bufferedBytes -= call.bytes;
        if (Member* sender = room.FindMember(call.sender)) {
            sender->bufferedCalls -= 1;
            sender->bufferedBytes -= call.bytes;
        }
    }
}

// Stores a call for later members if both the member's and the room's limits allow it. On refusal
// nothing is stored or counted, but Rpc still passes the call on to those present.
void RoomServer::KeepCall(Connection& c, ServerRoom& room, int viewId, const RoomValue& notice) {
    const std::string what = "buffered call " + notice["method"].get<std::string>() + " to view " + std::to_string(viewId) +
                             " not kept for later members";
    auto it = room.objects.find(viewId);
    // Calls are stored on the object itself, so a view without an entry in objects, such as a
    // scene view, cannot keep any.
    if (it == room.objects.end()) return Refuse(c, RP::RPC, what + ": no object of the room has that view");
    Member* m = room.FindMember(c.actorId);
    if (!m) return;
    const std::size_t bytes = EncodedSize(notice["params"]);
    // Counts the new call in before comparing, so a member may reach the limit exactly but not
    // pass it. Only the parameters are measured, not the whole notice.
    if (m->bufferedCalls + 1 > RP::MAX_BUFFERED_CALLS_PER_MEMBER || m->bufferedBytes + bytes > RP::MAX_BUFFERED_BYTES_PER_MEMBER)
        return Refuse(c, RP::RPC, what + ": a member keeps at most " + std::to_string(RP::MAX_BUFFERED_CALLS_PER_MEMBER) +
                                      " calls of " + std::to_string(RP::MAX_BUFFERED_BYTES_PER_MEMBER) + " bytes");
    if (room.bufferedCalls + 1 > RP::MAX_BUFFERED_CALLS_PER_ROOM || room.bufferedBytes + bytes > RP::MAX_BUFFERED_BYTES_PER_ROOM)
        return Refuse(c, RP::RPC, what + ": a room keeps at most " + std::to_string(RP::MAX_BUFFERED_CALLS_PER_ROOM) +
                                      " calls of " + std::to_string(RP::MAX_BUFFERED_BYTES_PER_ROOM) + " bytes");
    it->second.bufferedRpcs.push_back(BufferedCall{notice, bytes, c.actorId});
    m->bufferedCalls += 1;
    m->bufferedBytes += bytes;
    room.bufferedCalls += 1;
    room.bufferedBytes += bytes;
}

// --- in a room ------------------------------------------------------------------------------

int RoomServer::MasterOf(const ServerRoom& room) const { return room.master; }

// Turns the stored owner into a real member id: 0 and unlisted scene views become the current
// master. A view that is neither an object nor in the scene range gives -1, which callers test as
// negative.
int RoomServer::EffectiveOwner(const ServerRoom& room, int viewId) const {
    if (auto it = room.objects.find(viewId); it != room.objects.end())
        return it->second.owner == 0 ? room.master : it->second.owner;
    if (viewId >= 1 && viewId <= RP::SCENE_VIEW_ID_MAX) {
        auto s = room.sceneOwners.find(viewId);
        return s == room.sceneOwners.end() ? room.master : s->second;
    }
    return -1;
}

// Carries out requests of a connection known to be in this room. Checks come before changes in
// each branch, and the type that matches none of them is treated as raiseEvent, relying on the
// list in Handle.
void RoomServer::HandleInRoom(Connection& c, ServerRoom& room, const std::string& type, const RoomValue& request) {
    const int actor = c.actorId;
    const bool isMaster = room.master == actor;

    if (type == RP::SET_MEMBER_PROPERTIES || type == RP::SET_ROOM_PROPERTIES) {
        const auto changes = TableField(request, "properties");
        if (!changes) return Malformed(c, request, "properties are not a table");
        RoomValue applied = RoomValue::object();
        if (type == RP::SET_MEMBER_PROPERTIES) {
            Member* m = room.FindMember(actor);
            if (!m) return;
            ApplyProperties(c, m->properties, *changes, applied, type);
            // Goes to the sender too, and holds just the accepted changes, so every member ends up
            // with the same values. Nothing is sent if none was accepted.
            if (!applied.empty())
                BroadcastRoom(room, RoomValue{{"type", RP::MEMBER_PROPERTIES}, {"actor", actor}, {"changes", applied}});
        } else {
            ApplyProperties(c, room.properties, *changes, applied, type, &room.lobbyKeys);
            if (!applied.empty()) {
                BroadcastRoom(room, RoomValue{{"type", RP::ROOM_PROPERTIES}, {"changes", applied}});
                SendRoomList(nullptr);
            }
        }
        return;
    }
    if (type == RP::SET_ROOM_OPEN || type == RP::SET_ROOM_VISIBLE) {
        bool value = false;
        const char* field = type == RP::SET_ROOM_OPEN ? "open" : "visible";
        if (!BoolField(request, field, value)) return Malformed(c, request, std::string(field) + " is not a bool");
        if (!isMaster) return Refuse(c, type, "only the master client may close, open, hide or list the room");
        (type == RP::SET_ROOM_OPEN ? room.isOpen : room.isVisible) = value;
        // Sends both flags even though one changed.
        BroadcastRoom(room, RoomValue{{"type", RP::ROOM_STATE}, {"isOpen", room.isOpen}, {"isVisible", room.isVisible}});
        SendRoomList(nullptr);
        return;
    }
    if (type == RP::INSTANTIATE) return Instantiate(c, room, request);
    if (type == RP::DESTROY) {
        int viewId = 0;
        if (!IntField(request, "viewId", viewId)) return Malformed(c, request, "viewId is not an int");
        auto it = room.objects.find(viewId);
        if (it == room.objects.end()) return Refuse(c, type, "no object with view id " + std::to_string(viewId));
        const Object& object = it->second;
        const int owner = object.owner == 0 ? room.master : object.owner;
        // The effective owner may destroy the object. The master may also destroy a room object
        // that was handed to someone else, but not one that another member created and owns.
        if (owner != actor && !(object.creator == 0 && isMaster))
            return Refuse(c, type, "view " + std::to_string(viewId) + " belongs to member " + std::to_string(owner));
        RemoveObject(room, viewId);
        BroadcastRoom(room, RoomValue{{"type", RP::DESTROY}, {"viewId", viewId}}, c.id);
        return;
    }
    if (type == RP::DESTROY_OWN_OBJECTS) {
        std::vector<int> gone;
        // Goes by creator, not owner: objects this member made and gave away are removed, while
        // those it received from others stay.
        for (const auto& [viewId, object] : room.objects)
            if (object.creator == actor) gone.push_back(viewId);
        for (int viewId : gone) {
            RemoveObject(room, viewId);
            BroadcastRoom(room, RoomValue{{"type", RP::DESTROY}, {"viewId", viewId}}, c.id);
        }
        return;
    }
    if (type == RP::RPC) return Rpc(c, room, request);
    if (type == RP::STREAM) return Stream(c, room, request);
    if (type == RP::REQUEST_OWNERSHIP || type == RP::TRANSFER_OWNERSHIP) {
        int viewId = 0;
        if (!IntField(request, "viewId", viewId)) return Malformed(c, request, "viewId is not an int");
        const int owner = EffectiveOwner(room, viewId);
        if (owner < 0) return Refuse(c, type, "no object with view id " + std::to_string(viewId));
        if (type == RP::REQUEST_OWNERSHIP) {
            // A request changes nothing here. It is passed to the current owner, and ownership
            // moves only when that owner sends a transfer; asking for what one already owns is
            // ignored.
            if (owner == actor) return;
            if (const Member* m = room.FindMember(owner))
                Deliver(m->connection, RoomValue{{"type", RP::OWNERSHIP_REQUEST}, {"viewId", viewId}, {"requester", actor}});
            return;
        }
        int to = 0;
        if (!IntField(request, "actor", to)) return Malformed(c, request, "actor is not an int");
        if (owner != actor)
            return Refuse(c, type, "view " + std::to_string(viewId) + " belongs to member " + std::to_string(owner),
                          RoomValue{{"viewId", viewId}, {"owner", owner}});
        if (!room.FindMember(to)) return Refuse(c, type, "no member " + std::to_string(to) + " in the room");
        // Stores the member's number, even if it is the master's. A view handed to master 1 by
        // name stays with 1, whereas an owner of 0 follows the role to the next master.
        if (auto it = room.objects.find(viewId); it != room.objects.end())
            it->second.owner = to;
        else
            room.sceneOwners[viewId] = to;
        BroadcastRoom(room, RoomValue{{"type", RP::OWNER}, {"viewId", viewId}, {"owner", to}});
        return;
    }
    // raiseEvent
    int code = 0;
    int group = 0;
    // Both numbers are required, and the group is checked before it is cast to the enum below.
    if (!IntField(request, "code", code) || code < 0 || code > 255) return Malformed(c, request, "code is not a byte");
    if (!IntField(request, "group", group) || group < 0 || group > 2) return Malformed(c, request, "group is not a receiver group");
    const RoomValue* content = Field(request, "content");
    RoomValue notice{{"type", RP::EVENT}, {"code", code}, {"content", content ? *content : RoomValue()}, {"sender", actor}};
    switch (static_cast<ReceiverGroup>(group)) {
        case ReceiverGroup::Others: BroadcastRoom(room, notice, c.id); break;
        case ReceiverGroup::All: BroadcastRoom(room, notice); break;
        case ReceiverGroup::MasterClient:
            // The master gets the event even when it is the sender.
            if (const Member* m = room.FindMember(room.master)) Deliver(m->connection, notice);
            break;
    }
}

// Validates, records and announces a new object. Until the last check has passed nothing is
// changed, and rule refusals carry the view id so the client can tell which object was denied.
void RoomServer::Instantiate(Connection& c, ServerRoom& room, const RoomValue& request) {
    const int actor = c.actorId;
    int viewId = 0;
    int group = 0;
    std::string templatePath;
    bool roomObject = false;
    if (!IntField(request, "viewId", viewId)) return Malformed(c, request, "viewId is not an int");
    if (!StringField(request, "template", templatePath)) return Malformed(c, request, "template is not a text");
    if (Field(request, "group") && !IntField(request, "group", group)) return Malformed(c, request, "group is not an int");
    if (Field(request, "roomObject") && !BoolField(request, "roomObject", roomObject))
        return Malformed(c, request, "roomObject is not a bool");
    const RoomValue* position = Field(request, "position");
    const RoomValue* rotation = Field(request, "rotation");
    if (!position || !Matches(*position, RoomValueType::Vector3)) return Malformed(c, request, "position is not a vector");
    if (!rotation || !Matches(*rotation, RoomValueType::Quaternion)) return Malformed(c, request, "rotation is not a rotation");

    const RoomValue refusedView{{"viewId", viewId}};
    if (roomObject) {
        if (room.master != actor) return Refuse(c, RP::INSTANTIATE, "only the master client may create room objects", refusedView);
        // Room objects use the ids between the scene views and the first member range, both ends
        // excluded.
        if (viewId <= RP::SCENE_VIEW_ID_MAX || viewId >= RP::VIEW_ID_RANGE)
            return Refuse(c, RP::INSTANTIATE, "view id " + std::to_string(viewId) + " is not a room object's", refusedView);
    } else {
        // Each member has a block of ids of its own, so clients can pick ids without asking. If
        // the range were 1000, member 2 could use 2001 to 2999. The product is computed in long
        // long because a high actor number could overflow an int.
        const long long first = static_cast<long long>(actor) * RP::VIEW_ID_RANGE + 1;
        if (viewId < first || viewId >= first - 1 + RP::VIEW_ID_RANGE)
            return Refuse(c, RP::INSTANTIATE, "view id " + std::to_string(viewId) + " is not in member " +
                                                  std::to_string(actor) + "'s range", refusedView);
    }
    if (room.objects.count(viewId))
        return Refuse(c, RP::INSTANTIATE, "view id " + std::to_string(viewId) + " is taken", refusedView);

    Object object;
    object.viewId = viewId;
    object.sequence = room.nextObjectSequence++;
    // 0 leaves a room object with whoever is master at the time.
    object.owner = roomObject ? 0 : actor;
    object.creator = roomObject ? 0 : actor;
    const RoomValue* data = Field(request, "data");
    object.creation = RoomValue{{"type", RP::INSTANTIATE},
                                {"viewId", viewId},
                                {"template", templatePath},
                                {"position", *position},
                                {"rotation", *rotation},
                                {"group", group},
                                {"data", data ? *data : RoomValue()},
                                {"owner", object.owner},
                                {"creator", object.creator},
                                {"sender", actor},
                                {"time", TimeField(request)}};
    // Sent before the object is moved into the map, because the move would empty the creation
    // notice.
    BroadcastRoom(room, object.creation, c.id);
    room.objects.emplace(viewId, std::move(object));
}

// Passes a remote call to the chosen receivers and, for buffered kinds, keeps it for later ones.
// The sender field comes from the connection, so a client cannot choose it.
void RoomServer::Rpc(Connection& c, ServerRoom& room, const RoomValue& request) {
    int viewId = 0;
    int target = 0;
    std::string method;
    if (!IntField(request, "viewId", viewId)) return Malformed(c, request, "viewId is not an int");
    if (!StringField(request, "method", method) || method.empty()) return Malformed(c, request, "method is not a name");
    if (!IntField(request, "target", target) || !IsRpcTarget(target)) return Malformed(c, request, "target is not a recipient");
    const RoomValue* params = Field(request, "params");
    if (!params || !params->is_array()) return Malformed(c, request, "params are not an array");

    const RoomValue notice{{"type", RP::RPC},      {"viewId", viewId}, {"method", method},
                           {"params", *params},    {"sender", c.actorId}, {"time", TimeField(request)}};
    const auto recipients = static_cast<RpcRecipients>(target);
    if (IsBuffered(recipients)) KeepCall(c, room, viewId, notice);
    switch (recipients) {
        case RpcRecipients::Others:
        case RpcRecipients::OthersBuffered: BroadcastRoom(room, notice, c.id); break;
        // The four kinds are relayed alike, and the sender gets its own call back.
        case RpcRecipients::All:
        case RpcRecipients::AllBuffered:
        case RpcRecipients::AllViaServer:
        case RpcRecipients::AllBufferedViaServer: BroadcastRoom(room, notice); break;
        case RpcRecipients::MasterClient:
            if (const Member* m = room.FindMember(room.master)) Deliver(m->connection, notice);
            break;
    }
}

// Sends the refusal itself, so callers just return on false. Only the effective owner may stream;
// for an object with owner 0 that is the current master.
bool RoomServer::MayStream(Connection& c, ServerRoom& room, int viewId) {
    const int owner = EffectiveOwner(room, viewId);
    if (owner < 0) {
        Refuse(c, RP::STREAM, "no object with view id " + std::to_string(viewId));
        return false;
    }
    if (owner != c.actorId) {
        Refuse(c, RP::STREAM, "view " + std::to_string(viewId) + " belongs to member " + std::to_string(owner));
        return false;
    }
    return true;
}

// The typed way in for stream data, under the same ownership rule as Stream. Without an update
// outbox it is turned into an ordinary message notice.
void RoomServer::HandleStream(ConnectionId from, const StreamUpdate& update) {
    auto it = connections.find(from);
    if (it == connections.end()) return;
    Connection& c = *it->second;
    ServerRoom* room = RoomOf(c);
    if (!room) return Refuse(c, RP::STREAM, "not in a room");
    if (!MayStream(c, *room, update.viewId)) return;
    if (!updateOutbox) {
        RoomValue notice = ToStreamRequest(update);
        notice["sender"] = c.actorId;
        return BroadcastRoom(*room, notice, c.id);
    }
    // Refers to the shared receiver list, so no other broadcast may happen before it is used
    // below.
    const std::vector<ConnectionId>& to = MembersBut(*room, c.id);
    if (to.empty()) return;  // nobody else in the room: nothing is built
    // One copy is shared by the receivers. It is needed because the incoming update is const and
    // the sender has to be filled in.
    auto shared = std::make_shared<StreamUpdate>(update);
    shared->sender = c.actorId;
    updateOutbox(to, shared);
}

// The message form of HandleStream. It checks that values is an array but passes the contents on
// unread.
void RoomServer::Stream(Connection& c, ServerRoom& room, const RoomValue& request) {
    int viewId = 0;
    if (!IntField(request, "viewId", viewId)) return Malformed(c, request, "viewId is not an int");
    const RoomValue* values = Field(request, "values");
    if (!values || !values->is_array()) return Malformed(c, request, "values are not an array");
    if (!MayStream(c, room, viewId)) return;
    BroadcastRoom(room,
                  RoomValue{{"type", RP::STREAM}, {"viewId", viewId}, {"values", *values}, {"sender", c.actorId},
                            {"time", TimeField(request)}},
                  c.id);
}

// --- inspection ---------------------------------------------------------------------------

std::vector<std::string> RoomServer::RoomNames() const {
    std::vector<std::string> names;
    // A name can appear more than once if several game versions use it.
    for (const auto& [key, room] : rooms) names.push_back(room->name);
    return names;
}

std::optional<int> RoomServer::OwnerOf(const std::string& roomName, int viewId) const {
    for (const auto& [key, room] : rooms) {
        if (room->name != roomName) continue;
        auto it = room->objects.find(viewId);
        if (it == room->objects.end()) return std::nullopt;
        // The stored value, so 0 is returned as it is for an object that follows the master;
        // EffectiveOwner would turn it into a member id.
        return it->second.owner;
    }
    return std::nullopt;
}

// An unknown room and a room without objects both give 0.
int RoomServer::ObjectCount(const std::string& roomName) const {
    for (const auto& [key, room] : rooms)
        if (room->name == roomName) return static_cast<int>(room->objects.size());
    return 0;
}

} // namespace Platform
