"use strict";
// One game room: its members and their actor ids, the master client and its
// switch, room and member properties, lock and visibility, networked objects
// with owners and creation data, remote calls (buffered ones kept for late
// joiners while their object and their sender stay, within limits), state
// streams, ownership and room events. It keeps the same rules
// as the C++ RoomServer that the in-process hub runs, so a game behaves alike
// on both.
//
// Identity comes from the connection: a member's actor id and user id are
// fixed when its seat is reserved by the game's matchmaking, and every notice
// is stamped with the sender the server knows. Fields a client puts in to
// name itself are ignored. A request the room will not carry out is answered
// with "refused" and logged. Seats are given by admit(), which the game's
// matchmaking calls in whichever process holds the room.

const { Room, ServerError, ErrorCode, Protocol, getMessageBytes } = require("@colyseus/core");
const P = require("./protocol");

const { field, hasField, isInt32, isObject } = P;

class GameRoom extends Room {
  /** Nobody enters through Colyseus's own matchmaking routes: seats come from the game's (Matchmaker.js). */
  static async onAuth() {
    throw new ServerError(ErrorCode.AUTH_FAILED, "game rooms are entered through the game's matchmaking");
  }

  onCreate(options) {
    const { services, room } = options;
    this.services = services;
    this.log = services.log;
    this.gameVersion = room.gameVersion;
    this.name = room.name;
    this.sequence = room.sequence;
    this.isOpen = room.settings.isOpen;
    this.isVisible = room.settings.isVisible;
    this.publishUserId = room.settings.publishUserId;
    this.maxPlayers = room.settings.maxPlayers;
    this.properties = new Map(room.settings.properties);
    this.lobbyKeys = room.settings.lobbyKeys;
    this.creatorAddress = room.creatorAddress;
    this.members = []; // in joining order
    this.master = 0;
    this.nextActor = 1;
    this.objects = new Map(); // viewId -> { viewId, sequence, creation, owner, creator, bufferedRpcs: [{notice, bytes, sender}] }
    this.nextObjectSequence = 1;
    this.sceneOwners = new Map(); // scene views handed to a member
    this.buffered = { calls: 0, bytes: 0 }; // what the room keeps for later members

    // No synchronised state: everything travels as messages.
    this.patchRate = null;
    this.autoDispose = true;
    this.maxClients = this.maxPlayers > 0 ? this.maxPlayers : Infinity;
    if (!this.isVisible) this.setPrivate(true);
    // Where clients reach this process, when the service has several.
    if (services.publicAddress) this.listing.publicAddress = services.publicAddress;
    this.setMetadata(this.listingMetadata());
    this.onMessage("*", (client, type, message) => this.handle(client, type, message));
    if (this.creatorAddress)
      services.state
        .setAdd(`rooms-of:${this.creatorAddress}`, this.roomId)
        .catch((e) => this.log.error(`[RoomServer] Room ${this.name} not counted for its address: ${e?.message ?? e}`));
    this.log.info(`[RoomServer] Room ${this.name} made (game version ${this.gameVersion}, ${this.maxPlayers || "any number of"} players)`);
  }

  onDispose() {
    if (this.creatorAddress) this.services.state.setRemove(`rooms-of:${this.creatorAddress}`, this.roomId).catch(() => {});
    this.log.info(`[RoomServer] Room ${this.name} closed`);
  }

  /**
   * A seat for the matchmaking (Matchmaker.admit): null once it is reserved, else
   * {code, message}. With expected, the room must also be one a random join may
   * take and hold those values. Checks and reservation are one step, so two
   * requests never both pass for the last seat or for the same user.
   */
  async admit(sessionId, seat, expected) {
    if (this._internalState === 2 /* disposing */) return { code: P.RoomErrorCode.RoomNotFound, message: `Room ${this.name} does not exist` };
    if (!seat.created) {
      if (!this.isOpen) return { code: P.RoomErrorCode.RoomClosed, message: `Room ${this.name} is closed` };
      if (this.isFull()) return { code: P.RoomErrorCode.RoomFull, message: `Room ${this.name} is full` };
    }
    if (expected) {
      const fits = this.isVisible && [...P.tableEntries(expected)].every(([k, v]) => this.properties.has(k) && P.sameValue(this.properties.get(k), v));
      if (!fits) return { code: P.RoomErrorCode.NoMatchingRoom, message: "No match found" };
    }
    if (this.seats(seat.userId))
      return { code: P.RoomErrorCode.InvalidRequest, message: `User ${seat.userId} has a seat in room ${this.name} already` };
    const reserved = await this._reserveSeat(sessionId, {}, seat);
    return reserved ? null : { code: P.RoomErrorCode.RoomFull, message: `Room ${this.name} is full` };
  }

  /** The user is a member or holds a seat on its way in. */
  seats(userId) {
    if (this.members.some((m) => m.userId === userId)) return true;
    return Object.values(this.reservedSeats).some((reserved) => reserved?.[1]?.userId === userId);
  }

  /** A request that failed inside the room is logged; the room and the server play on. */
  onUncaughtException(error, methodName) {
    this.log.error(`[RoomServer] ${methodName} failed in room ${this.name}: ${error?.stack ?? error}`);
  }

  /** Members plus the seats reserved for members on their way in. */
  isFull() {
    return this.hasReachedMaxClients();
  }

  /** What the lobby's room list shows of this room: the lobby-listed keys only. */
  listingMetadata() {
    const listed = {};
    for (const key of this.lobbyKeys) if (this.properties.has(key)) listed[key] = this.properties.get(key);
    return {
      gameVersion: this.gameVersion,
      lobby: "",
      roomName: this.name,
      sequence: this.sequence,
      maxPlayers: this.maxPlayers,
      isOpen: this.isOpen,
      properties: listed,
    };
  }

  /** The lobby's entry of this room brought up to date. */
  publishListing() {
    this.setMetadata(this.listingMetadata())
      .then(() => this.services.updateLobby(this))
      .catch((e) => this.log.error(`[RoomServer] Listing of room ${this.name} not updated: ${e?.message ?? e}`));
  }

  // --- members ----------------------------------------------------------------------------

  onJoin(client, _options, auth) {
    const { userId, member, created, refusals } = auth;
    if (!created && !this.isOpen) throw new ServerError(P.RoomErrorCode.RoomClosed, `Room ${this.name} is closed`);

    const m = {
      actorId: this.nextActor++,
      client,
      name: typeof member.name === "string" ? member.name : "",
      userId,
      properties: new Map(),
      buffered: { calls: 0, bytes: 0 },
    };
    client.userData = { actorId: m.actorId };
    for (const r of refusals ?? []) this.refuse(m, r.request, r.reason);
    this.applyProperties(m, m.properties, member.properties, new Map(), "setMemberProperties");
    this.log.info(`[RoomServer] User ${userId} joined room ${this.name} as actor ${m.actorId}`);

    if (this.members.length === 0) this.master = m.actorId;
    this.members.push(m);
    const joined = {
      actor: m.actorId,
      name: m.name,
      properties: P.toTable(m.properties),
      userId: this.publishUserId ? m.userId : "",
    };
    this.broadcastRoom("memberJoined", { member: joined }, m);
    this.sendJoined(m, created);
  }

  sendJoined(m, created) {
    const members = this.members.map((other) => ({
      actor: other.actorId,
      name: other.name,
      properties: P.toTable(other.properties),
      userId: this.publishUserId || other === m ? other.userId : "",
    }));
    this.deliver(m, "joinedRoom", {
      created,
      actor: m.actorId,
      room: {
        name: this.name,
        isOpen: this.isOpen,
        isVisible: this.isVisible,
        maxPlayers: this.maxPlayers,
        publishUserId: this.publishUserId,
        properties: P.toTable(this.properties),
        lobbyKeys: this.lobbyKeys,
        master: this.master,
      },
      members,
    });

    // What is already there: every live object as it stands, then the calls kept for late joiners.
    const live = [...this.objects.values()].sort((a, b) => a.sequence - b.sequence);
    for (const object of live) this.deliver(m, "instantiate", { ...object.creation, owner: object.owner });
    for (const object of live) for (const call of object.bufferedRpcs) this.deliver(m, "rpc", call.notice);
    for (const viewId of sortedKeys(this.sceneOwners))
      this.deliver(m, "owner", { viewId, owner: this.sceneOwners.get(viewId) });
  }

  onLeave(client) {
    const m = this.memberOf(client);
    if (!m) return; // turned away before it became a member
    const actor = m.actorId;
    this.members.splice(this.members.indexOf(m), 1);
    this.log.info(`[RoomServer] User ${m.userId} left room ${this.name}`);

    // The member's objects go with it, and the calls it left for later members; what it held of others' objects goes back.
    for (const viewId of sortedKeys(this.objects)) {
      if (this.objects.get(viewId).creator !== actor) continue;
      this.removeObject(viewId);
      this.broadcastRoom("destroy", { viewId });
    }
    for (const object of this.objects.values()) {
      const kept = object.bufferedRpcs.filter((call) => call.sender !== actor);
      this.forgetCalls(object.bufferedRpcs.filter((call) => call.sender === actor));
      object.bufferedRpcs = kept;
    }
    for (const viewId of sortedKeys(this.objects)) {
      const object = this.objects.get(viewId);
      if (object.owner !== actor) continue;
      object.owner = object.creator !== 0 && this.memberByActor(object.creator) ? object.creator : 0;
      this.broadcastRoom("owner", { viewId, owner: object.owner });
    }
    for (const viewId of sortedKeys(this.sceneOwners)) {
      if (this.sceneOwners.get(viewId) !== actor) continue;
      this.broadcastRoom("owner", { viewId, owner: 0 });
      this.sceneOwners.delete(viewId);
    }
    this.broadcastRoom("memberLeft", { actor });
    if (this.master === actor && this.members.length > 0) {
      this.master = Math.min(...this.members.map((other) => other.actorId));
      this.broadcastRoom("masterChanged", { actor: this.master });
    }
  }

  memberOf(client) {
    return this.members.find((m) => m.client === client);
  }
  memberByActor(actor) {
    return this.members.find((m) => m.actorId === actor);
  }

  // --- delivery -----------------------------------------------------------------------------

  deliver(m, type, payload) {
    m.client.send(type, payload);
  }

  /** To every member but except; encoded once. */
  broadcastRoom(type, payload, except) {
    const bytes = getMessageBytes.raw(Protocol.ROOM_DATA, type, payload);
    for (const m of this.members) if (m !== except) m.client.enqueueRaw(bytes);
  }

  refuse(m, request, reason, extra) {
    this.log.warn(`[RoomServer] Refused ${request} from member ${m.actorId} (room ${this.name}): ${reason}`);
    this.deliver(m, "refused", { request, reason, ...(extra ?? {}) });
  }

  malformed(m, type, problem) {
    const request = typeof type === "string" && type !== "" ? type : "message";
    this.log.error(`[RoomServer] Malformed ${request} from member ${m.actorId} (room ${this.name}): ${problem}`);
    this.deliver(m, "refused", { request, reason: `malformed: ${problem}` });
  }

  applyProperties(m, target, changes, applied, request, lobbyKeys = []) {
    for (const reason of P.applyProperties(target, changes, lobbyKeys, applied)) this.refuse(m, request, reason);
  }

  /** An object leaves the room with the calls kept for it. */
  removeObject(viewId) {
    const object = this.objects.get(viewId);
    if (!object) return;
    this.forgetCalls(object.bufferedRpcs);
    this.objects.delete(viewId);
  }

  forgetCalls(calls) {
    for (const call of calls) {
      this.buffered.calls--;
      this.buffered.bytes -= call.bytes;
      const sender = this.memberByActor(call.sender);
      if (sender) {
        sender.buffered.calls--;
        sender.buffered.bytes -= call.bytes;
      }
    }
  }

  /** Keeps a buffered call for later members, when its view is an object of the room and the limits allow. */
  keepCall(m, notice) {
    const object = this.objects.get(notice.viewId);
    const what = `buffered call ${notice.method} to view ${notice.viewId} not kept for later members`;
    if (!object) return this.refuse(m, "rpc", `${what}: no object of the room has that view`);
    const bytes = P.encodedSize(notice.params);
    const mine = m.buffered;
    if (mine.calls + 1 > P.MAX_BUFFERED_CALLS_PER_MEMBER || mine.bytes + bytes > P.MAX_BUFFERED_BYTES_PER_MEMBER)
      return this.refuse(m, "rpc", `${what}: a member keeps at most ${P.MAX_BUFFERED_CALLS_PER_MEMBER} calls of ${P.MAX_BUFFERED_BYTES_PER_MEMBER} bytes`);
    if (this.buffered.calls + 1 > P.MAX_BUFFERED_CALLS_PER_ROOM || this.buffered.bytes + bytes > P.MAX_BUFFERED_BYTES_PER_ROOM)
      return this.refuse(m, "rpc", `${what}: a room keeps at most ${P.MAX_BUFFERED_CALLS_PER_ROOM} calls of ${P.MAX_BUFFERED_BYTES_PER_ROOM} bytes`);
    object.bufferedRpcs.push({ notice, bytes, sender: m.actorId });
    mine.calls++;
    mine.bytes += bytes;
    this.buffered.calls++;
    this.buffered.bytes += bytes;
  }

  effectiveOwner(viewId) {
    const object = this.objects.get(viewId);
    if (object) return object.owner === 0 ? this.master : object.owner;
    if (viewId >= 1 && viewId <= P.SCENE_VIEW_ID_MAX) return this.sceneOwners.get(viewId) ?? this.master;
    return -1;
  }

  // --- requests -----------------------------------------------------------------------------

  handle(client, type, message) {
    if (client.ref?.morvCut) return; // cut off by the flood limit; what it still sent is dropped
    const m = this.memberOf(client);
    if (!m) return;
    if (!P.IN_ROOM_REQUESTS.has(type)) return this.malformed(m, type, `unknown message type "${type}"`);
    if (!isObject(message)) return this.malformed(m, type, "not a message");
    switch (type) {
      case "ping": return this.deliver(m, "pong", message);
      case "setName": return this.setName(m, message);
      case "setMemberProperties":
      case "setRoomProperties": return this.setProperties(m, type, message);
      case "setRoomOpen":
      case "setRoomVisible": return this.setRoomState(m, type, message);
      case "instantiate": return this.instantiate(m, message);
      case "destroy": return this.destroy(m, message);
      case "destroyOwnObjects": return this.destroyOwnObjects(m);
      case "rpc": return this.rpc(m, message);
      case "stream": return this.stream(m, message);
      case "requestOwnership":
      case "transferOwnership": return this.ownership(m, type, message);
      case "raiseEvent": return this.raiseEvent(m, message);
    }
  }

  setName(m, message) {
    const name = field(message, "name");
    if (typeof name !== "string") return this.malformed(m, "setName", "name is not a text");
    m.name = name;
    this.broadcastRoom("memberName", { actor: m.actorId, name }, m);
  }

  setProperties(m, type, message) {
    const changes = field(message, "properties");
    if (changes !== undefined && changes !== null && !isObject(changes))
      return this.malformed(m, type, "properties are not a table");
    const applied = new Map();
    if (type === "setMemberProperties") {
      this.applyProperties(m, m.properties, changes, applied, type);
      if (applied.size > 0) this.broadcastRoom("memberProperties", { actor: m.actorId, changes: P.toTable(applied) });
    } else {
      this.applyProperties(m, this.properties, changes, applied, type, this.lobbyKeys);
      if (applied.size > 0) {
        this.broadcastRoom("roomProperties", { changes: P.toTable(applied) });
        this.publishListing();
      }
    }
  }

  setRoomState(m, type, message) {
    const name = type === "setRoomOpen" ? "open" : "visible";
    const value = field(message, name);
    if (typeof value !== "boolean") return this.malformed(m, type, `${name} is not a bool`);
    if (this.master !== m.actorId) return this.refuse(m, type, "only the master client may close, open, hide or list the room");
    if (type === "setRoomOpen") {
      this.isOpen = value;
    } else {
      this.isVisible = value;
      this.setPrivate(!value).catch((e) => this.log.error(`[RoomServer] Visibility of room ${this.name} not changed: ${e?.message ?? e}`));
    }
    this.broadcastRoom("roomState", { isOpen: this.isOpen, isVisible: this.isVisible });
    this.publishListing();
  }

  instantiate(m, request) {
    const actor = m.actorId;
    const viewId = field(request, "viewId");
    const templatePath = field(request, "template");
    const group = hasField(request, "group") ? field(request, "group") : 0;
    const roomObject = hasField(request, "roomObject") ? field(request, "roomObject") : false;
    const position = field(request, "position");
    const rotation = field(request, "rotation");
    if (!isInt32(viewId)) return this.malformed(m, "instantiate", "viewId is not an int");
    if (typeof templatePath !== "string") return this.malformed(m, "instantiate", "template is not a text");
    if (!isInt32(group)) return this.malformed(m, "instantiate", "group is not an int");
    if (typeof roomObject !== "boolean") return this.malformed(m, "instantiate", "roomObject is not a bool");
    if (!P.isVector3(position)) return this.malformed(m, "instantiate", "position is not a vector");
    if (!P.isQuaternion(rotation)) return this.malformed(m, "instantiate", "rotation is not a rotation");

    const refusedView = { viewId };
    if (roomObject) {
      if (this.master !== actor) return this.refuse(m, "instantiate", "only the master client may create room objects", refusedView);
      if (viewId <= P.SCENE_VIEW_ID_MAX || viewId >= P.VIEW_ID_RANGE)
        return this.refuse(m, "instantiate", `view id ${viewId} is not a room object's`, refusedView);
    } else {
      const first = actor * P.VIEW_ID_RANGE + 1;
      if (viewId < first || viewId >= first - 1 + P.VIEW_ID_RANGE)
        return this.refuse(m, "instantiate", `view id ${viewId} is not in member ${actor}'s range`, refusedView);
    }
    if (this.objects.has(viewId)) return this.refuse(m, "instantiate", `view id ${viewId} is taken`, refusedView);

    const data = field(request, "data");
    const object = {
      viewId,
      sequence: this.nextObjectSequence++,
      owner: roomObject ? 0 : actor,
      creator: roomObject ? 0 : actor,
      bufferedRpcs: [],
      creation: null,
    };
    object.creation = {
      viewId,
      template: templatePath,
      position,
      rotation,
      group,
      data: data === undefined ? null : data,
      owner: object.owner,
      creator: object.creator,
      sender: actor,
      time: P.timeOf(request),
    };
    this.broadcastRoom("instantiate", object.creation, m);
    this.objects.set(viewId, object);
  }

  destroy(m, request) {
    const viewId = field(request, "viewId");
    if (!isInt32(viewId)) return this.malformed(m, "destroy", "viewId is not an int");
    const object = this.objects.get(viewId);
    if (!object) return this.refuse(m, "destroy", `no object with view id ${viewId}`);
    const owner = object.owner === 0 ? this.master : object.owner;
    const isMaster = this.master === m.actorId;
    if (owner !== m.actorId && !(object.creator === 0 && isMaster))
      return this.refuse(m, "destroy", `view ${viewId} belongs to member ${owner}`);
    this.removeObject(viewId);
    this.broadcastRoom("destroy", { viewId }, m);
  }

  destroyOwnObjects(m) {
    for (const viewId of sortedKeys(this.objects)) {
      if (this.objects.get(viewId).creator !== m.actorId) continue;
      this.removeObject(viewId);
      this.broadcastRoom("destroy", { viewId }, m);
    }
  }

  rpc(m, request) {
    const viewId = field(request, "viewId");
    const method = field(request, "method");
    const target = field(request, "target");
    const params = field(request, "params");
    if (!isInt32(viewId)) return this.malformed(m, "rpc", "viewId is not an int");
    if (typeof method !== "string" || method === "") return this.malformed(m, "rpc", "method is not a name");
    if (!isInt32(target) || target < 0 || target > P.RpcRecipients.AllBufferedViaServer)
      return this.malformed(m, "rpc", "target is not a recipient");
    if (!Array.isArray(params)) return this.malformed(m, "rpc", "params are not an array");

    const notice = { viewId, method, params, sender: m.actorId, time: P.timeOf(request) };
    const R = P.RpcRecipients;
    if (target === R.AllBuffered || target === R.OthersBuffered || target === R.AllBufferedViaServer) this.keepCall(m, notice);
    switch (target) {
      case R.Others:
      case R.OthersBuffered:
        return this.broadcastRoom("rpc", notice, m);
      case R.MasterClient: {
        const master = this.memberByActor(this.master);
        if (master) this.deliver(master, "rpc", notice);
        return;
      }
      default:
        return this.broadcastRoom("rpc", notice);
    }
  }

  stream(m, request) {
    const viewId = field(request, "viewId");
    const values = field(request, "values");
    if (!isInt32(viewId)) return this.malformed(m, "stream", "viewId is not an int");
    if (!Array.isArray(values)) return this.malformed(m, "stream", "values are not an array");
    const owner = this.effectiveOwner(viewId);
    if (owner < 0) return this.refuse(m, "stream", `no object with view id ${viewId}`);
    if (owner !== m.actorId) return this.refuse(m, "stream", `view ${viewId} belongs to member ${owner}`);
    this.broadcastRoom("stream", { viewId, values, sender: m.actorId, time: P.timeOf(request) }, m);
  }

  ownership(m, type, request) {
    const viewId = field(request, "viewId");
    if (!isInt32(viewId)) return this.malformed(m, type, "viewId is not an int");
    const owner = this.effectiveOwner(viewId);
    if (owner < 0) return this.refuse(m, type, `no object with view id ${viewId}`);
    if (type === "requestOwnership") {
      if (owner === m.actorId) return;
      const holder = this.memberByActor(owner);
      if (holder) this.deliver(holder, "ownershipRequest", { viewId, requester: m.actorId });
      return;
    }
    const to = field(request, "actor");
    if (!isInt32(to)) return this.malformed(m, type, "actor is not an int");
    if (owner !== m.actorId) return this.refuse(m, type, `view ${viewId} belongs to member ${owner}`, { viewId, owner });
    if (!this.memberByActor(to)) return this.refuse(m, type, `no member ${to} in the room`);
    const object = this.objects.get(viewId);
    if (object) object.owner = to;
    else this.sceneOwners.set(viewId, to);
    this.broadcastRoom("owner", { viewId, owner: to });
  }

  raiseEvent(m, request) {
    const code = field(request, "code");
    const group = field(request, "group");
    if (!isInt32(code) || code < 0 || code > 255) return this.malformed(m, "raiseEvent", "code is not a byte");
    if (!isInt32(group) || group < 0 || group > 2) return this.malformed(m, "raiseEvent", "group is not a receiver group");
    const content = field(request, "content");
    const notice = { code, content: content === undefined ? null : content, sender: m.actorId };
    const G = P.ReceiverGroup;
    if (group === G.Others) return this.broadcastRoom("event", notice, m);
    if (group === G.All) return this.broadcastRoom("event", notice);
    const master = this.memberByActor(this.master);
    if (master) this.deliver(master, "event", notice);
  }
}

function sortedKeys(map) {
  return [...map.keys()].sort((a, b) => a - b);
}

module.exports = { GameRoom };
