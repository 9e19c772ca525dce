"use strict";
// The game's matchmaking over HTTP: a connection's identity, then seats in game
// rooms by the rules the game expects of its room service. Rooms are named, and
// a name is unique per game version; a room is joined by its name (hidden ones
// too), created, joined or created, or found at random among the open, visible
// rooms whose properties hold the expected values. Colyseus's own matchmaking
// routes cannot express these, so the game's routes answer with Colyseus seat
// reservations, and the client then opens the room's WebSocket as with any
// Colyseus room.
//
//   POST /morv/connect               {gameVersion, name}            -> {userId, ticket}
//   POST /morv/rooms/create          {ticket, name, options, member}
//   POST /morv/rooms/join            {ticket, name, member}
//   POST /morv/rooms/joinOrCreate    {ticket, name, options, member}
//   POST /morv/rooms/joinRandom      {ticket, expected, maxPlayers, member}
//        -> {room: {roomId, processId, ...}, sessionId} or {code, error}
//
// The server decides identity: the user id is given at connect and bound to a
// ticket signed with a key that lives only in this process, and a seat carries
// the user id from the ticket, never one a client names.

const crypto = require("crypto");
const { matchMaker } = require("@colyseus/core");
const P = require("./protocol");

const { RoomErrorCode: E, field, hasField, isObject } = P;

/** A failure the client reports as the room request's error. */
class RoomRequestError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

class Matchmaker {
  constructor({ log, secret } = {}) {
    this.log = log;
    this.secret = secret ?? crypto.randomBytes(32);
    this.rooms = new Map(); // game version + "\n" + name -> GameRoom, or null while it is being created
    this.nextRoomNumber = 1;
    this.nextRoomSequence = 1;
  }

  // --- identity -----------------------------------------------------------------------------

  connect(body) {
    const gameVersion = field(body, "gameVersion");
    if (typeof gameVersion !== "string") throw new RoomRequestError(E.InvalidRequest, "gameVersion is not a text");
    const userId = crypto.randomUUID();
    return { userId, ticket: this.sign(userId, gameVersion) };
  }

  sign(userId, gameVersion) {
    const payload = Buffer.from(JSON.stringify([userId, gameVersion])).toString("base64url");
    const mac = crypto.createHmac("sha256", this.secret).update(payload).digest("base64url");
    return `${payload}.${mac}`;
  }

  /** The identity a ticket holds; none when it was not signed here. */
  verify(ticket) {
    if (typeof ticket !== "string") return null;
    const dot = ticket.indexOf(".");
    if (dot < 0) return null;
    const payload = ticket.slice(0, dot);
    const mac = Buffer.from(ticket.slice(dot + 1), "base64url");
    const expected = crypto.createHmac("sha256", this.secret).update(payload).digest();
    if (mac.length !== expected.length || !crypto.timingSafeEqual(mac, expected)) return null;
    try {
      const [userId, gameVersion] = JSON.parse(Buffer.from(payload, "base64url").toString());
      if (typeof userId !== "string" || typeof gameVersion !== "string") return null;
      return { userId, gameVersion };
    } catch {
      return null;
    }
  }

  // --- rooms (GameRoom calls these) -----------------------------------------------------------

  attach(room) {
    this.rooms.set(key(room.gameVersion, room.name), room);
  }
  detach(room) {
    const k = key(room.gameVersion, room.name);
    if (this.rooms.get(k) === room) this.rooms.delete(k);
  }

  // --- requests -----------------------------------------------------------------------------

  /** A room request of that kind: a seat reservation, or a RoomRequestError. */
  async request(kind, body) {
    const identity = this.verify(field(body, "ticket"));
    if (!identity) throw new RoomRequestError(E.NotReady, "Not connected: the ticket is not valid");
    const memberField = field(body, "member");
    const member = isObject(memberField) ? memberField : {};
    const seat = { userId: identity.userId, gameVersion: identity.gameVersion, member, created: false, refusals: [] };

    if (kind === "joinRandom") return this.joinRandom(identity, body, seat);
    const name = field(body, "name");
    if (typeof name !== "string") throw new RoomRequestError(E.InvalidRequest, "The room name is not a text");
    const existing = this.rooms.get(key(identity.gameVersion, name));
    if (kind === "join") {
      if (name === "" || existing === undefined || existing === null)
        throw new RoomRequestError(E.RoomNotFound, `Room ${name} does not exist`);
      return this.reserve(existing, seat);
    }
    if (kind === "joinOrCreate" && name !== "" && existing) return this.reserve(existing, seat);
    if (kind !== "create" && kind !== "joinOrCreate") throw new RoomRequestError(E.InvalidRequest, `No room request ${kind}`);
    const options = field(body, "options");
    return this.create(identity, name, isObject(options) ? options : {}, seat);
  }

  joinRandom(identity, body, seat) {
    const expected = hasField(body, "expected") && field(body, "expected") !== null ? field(body, "expected") : {};
    const maxPlayers = hasField(body, "maxPlayers") ? field(body, "maxPlayers") : 0;
    if (!isObject(expected) || !P.isInt32(maxPlayers)) throw new RoomRequestError(E.InvalidRequest, "Malformed random join");
    let best = null;
    for (const room of this.rooms.values()) {
      if (!room || room.gameVersion !== identity.gameVersion || !room.isOpen || !room.isVisible || room.isFull()) continue;
      if (maxPlayers !== 0 && room.maxPlayers !== maxPlayers) continue;
      const fits = [...P.tableEntries(expected)].every(([k, v]) => room.properties.has(k) && P.sameValue(room.properties.get(k), v));
      if (fits && (!best || room.sequence < best.sequence)) best = room;
    }
    if (!best) throw new RoomRequestError(E.NoMatchingRoom, "No match found");
    return this.reserve(best, seat);
  }

  async create(identity, name, options, seat) {
    const settings = this.roomSettings(options, seat);
    if (name === "") {
      do name = `Room${this.nextRoomNumber++}`;
      while (this.rooms.has(key(identity.gameVersion, name)));
    } else if (this.rooms.has(key(identity.gameVersion, name))) {
      throw new RoomRequestError(E.RoomNameTaken, `A room named ${name} exists already`);
    }
    // The name is taken from here on, so that a second create cannot pass while the first is under way.
    const k = key(identity.gameVersion, name);
    this.rooms.set(k, null);
    let listing;
    try {
      listing = await matchMaker.createRoom(P.ROOM_TYPE, {
        room: { gameVersion: identity.gameVersion, name, sequence: this.nextRoomSequence++, settings },
      });
    } catch (e) {
      if (this.rooms.get(k) === null) this.rooms.delete(k);
      throw e;
    }
    seat.created = true;
    return this.reserve(this.rooms.get(k), seat, listing);
  }

  /** The room options checked as the room service checks them; property values over the limit are dropped with a refusal. */
  roomSettings(options, seat) {
    const settings = { isOpen: true, isVisible: true, publishUserId: true, maxPlayers: 0, properties: new Map(), lobbyKeys: [] };
    if (hasField(options, "maxPlayers")) {
      const max = field(options, "maxPlayers");
      if (!P.isInt32(max) || max < 0 || max > 255) throw new RoomRequestError(E.InvalidRequest, "maxPlayers must be 0 to 255");
      settings.maxPlayers = max;
    }
    for (const flag of ["isOpen", "isVisible", "publishUserId"]) {
      if (!hasField(options, flag)) continue;
      if (typeof field(options, flag) !== "boolean") throw new RoomRequestError(E.InvalidRequest, `${flag} is not a bool`);
      settings[flag] = field(options, flag);
    }
    const properties = field(options, "properties");
    if (properties !== undefined && properties !== null && !isObject(properties))
      throw new RoomRequestError(E.InvalidRequest, "properties are not a table");
    const keys = field(options, "lobbyKeys");
    if (keys !== undefined && keys !== null) {
      if (!P.isStringArray(keys)) throw new RoomRequestError(E.InvalidRequest, "lobbyKeys are not texts");
      settings.lobbyKeys = [...keys];
    }
    const tooBig = [];
    for (const [k, v] of P.tableEntries(properties)) {
      if (v === null) continue;
      if (P.encodedSize(v) > P.MAX_PROPERTY_VALUE_BYTES) tooBig.push(k);
      else settings.properties.set(k, v);
    }
    if (tooBig.length > 0)
      seat.refusals.push({
        request: "createRoom",
        reason: `property value too big (over ${P.MAX_PROPERTY_VALUE_BYTES} bytes): ${tooBig.join(", ")}`,
      });
    return settings;
  }

  async reserve(room, seat, listing = room.listing) {
    if (!seat.created) {
      if (!room.isOpen) throw new RoomRequestError(E.RoomClosed, `Room ${room.name} is closed`);
      if (room.isFull()) throw new RoomRequestError(E.RoomFull, `Room ${room.name} is full`);
    }
    try {
      return await matchMaker.reserveSeatFor(listing, {}, seat);
    } catch (e) {
      // Another seat went first.
      throw new RoomRequestError(E.RoomFull, `Room ${room.name} is full`);
    }
  }
}

function key(gameVersion, name) {
  return `${gameVersion}\n${name}`;
}

module.exports = { Matchmaker, RoomRequestError };
