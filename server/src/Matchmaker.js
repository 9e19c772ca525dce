"use strict";
// The game's matchmaking over HTTP: a connection's identity, then seats in game
// rooms by the rules the game expects of its room service. Rooms are named, and
// a name is unique per game version; a room is joined by its name (hidden ones
// too), created, joined or created, or found at random among the open, visible
// rooms whose properties hold the expected values. Colyseus's own matchmaking
// routes cannot express these, so the game's routes answer with Colyseus seat
// reservations, and the client then opens the room's WebSocket as with any
// Colyseus room (at the room's publicAddress when the room lives in another
// process of the same service).
//
//   POST /morv/connect               {gameVersion, name}            -> {userId, ticket}
//   POST /morv/rooms/create          {ticket, name, options, member}
//   POST /morv/rooms/join            {ticket, name, member}
//   POST /morv/rooms/joinOrCreate    {ticket, name, options, member}
//   POST /morv/rooms/joinRandom      {ticket, expected, maxPlayers, member}
//        -> {room: {roomId, processId, publicAddress?, ...}, sessionId, ticket}
//           or {code, error, ticket}
//
// The server decides identity: the user id is given at connect and bound to a
// ticket that only the service holds. A ticket seats once and lives a short
// while; every answer to a room request carries the ticket for the next one.
// A seat carries the user id from the ticket, never one a client names, and a
// room seats a user id once.
//
// Rooms are found through Colyseus's room listing (its driver), so every
// process of a service sharing Redis finds every room, and the rules that must
// hold across processes (tickets, per-address limits, name claims) live in the
// shared state (SharedState.js).

const crypto = require("crypto");
const { matchMaker } = require("@colyseus/core");
const P = require("./protocol");

const { RoomErrorCode: E, field, hasField, isObject } = P;

/** How long a name stays claimed by a creation under way (a process that died meanwhile lets go of it then). */
const NAME_CLAIM_SECONDS = 10;
/** How long a request for a name being created waits for that creation. */
const NAME_WAIT_MS = 3000;

/** A failure the client reports as the room request's error. */
class RoomRequestError extends Error {
  constructor(code, message) {
    super(message);
    this.code = code;
  }
}

const DEFAULT_RULES = Object.freeze({
  /** Seconds a ticket may wait for its use. */
  ticketSeconds: 600,
  /** Rooms one address may make per minute. */
  roomsPerMinute: 30,
  /** Rooms made from one address that may stand at once. */
  roomsPerAddress: 30,
});

class Matchmaker {
  constructor({ log, state, rules } = {}) {
    this.log = log;
    this.state = state;
    this.rules = { ...DEFAULT_RULES, ...(rules ?? {}) };
  }

  // --- identity -----------------------------------------------------------------------------

  async connect(body, address) {
    const gameVersion = field(body, "gameVersion");
    if (typeof gameVersion !== "string") throw new RoomRequestError(E.InvalidRequest, "gameVersion is not a text");
    if (P.textBytes(gameVersion) > P.MAX_GAME_VERSION_BYTES)
      throw new RoomRequestError(E.InvalidRequest, `gameVersion is longer than ${P.MAX_GAME_VERSION_BYTES} bytes`);
    const userId = crypto.randomUUID();
    const ticket = await this.issue({ userId, gameVersion });
    this.log.info(`[RoomServer] Connection from ${address}: user ${userId}, game version ${gameVersion}`);
    return { userId, ticket };
  }

  async issue(identity) {
    const ticket = crypto.randomBytes(24).toString("base64url");
    await this.state.put(`ticket:${ticket}`, JSON.stringify([identity.userId, identity.gameVersion]), this.rules.ticketSeconds);
    return ticket;
  }

  /** The identity a ticket holds, once: a second use, an expired or a made-up ticket gives none. */
  async redeem(ticket) {
    if (typeof ticket !== "string" || !/^[A-Za-z0-9_-]{16,64}$/.test(ticket)) return null;
    if (!(await this.state.take(`ticket-used:${ticket}`, this.rules.ticketSeconds))) return null;
    const stored = await this.state.get(`ticket:${ticket}`);
    await this.state.remove(`ticket:${ticket}`);
    if (typeof stored !== "string") return null;
    try {
      const [userId, gameVersion] = JSON.parse(stored);
      if (typeof userId !== "string" || typeof gameVersion !== "string") return null;
      return { userId, gameVersion };
    } catch {
      return null;
    }
  }

  // --- requests -----------------------------------------------------------------------------

  /**
   * A room request of that kind from that address: a seat reservation with the
   * next ticket, or a RoomRequestError (with the next ticket when the ticket was good).
   */
  async request(kind, body, address) {
    const identity = await this.redeem(field(body, "ticket"));
    if (!identity) throw new RoomRequestError(E.NotReady, "Not connected: the ticket is not valid (used, expired or unknown)");
    const ticket = await this.issue(identity);
    try {
      return { ...(await this.seat(kind, body, identity, address)), ticket };
    } catch (e) {
      e.ticket = ticket;
      throw e;
    }
  }

  async seat(kind, body, identity, address) {
    const memberField = field(body, "member");
    const member = isObject(memberField) ? memberField : {};
    const seat = { userId: identity.userId, gameVersion: identity.gameVersion, member, created: false, refusals: [] };

    if (kind === "joinRandom") return this.joinRandom(identity, body, seat);
    const name = field(body, "name");
    if (typeof name !== "string") throw new RoomRequestError(E.InvalidRequest, "The room name is not a text");
    if (kind === "join") {
      const existing = name === "" ? null : await this.findRoom(identity.gameVersion, name, { wait: true });
      if (!existing) throw new RoomRequestError(E.RoomNotFound, `Room ${name} does not exist`);
      return this.reserve(existing, seat);
    }
    if (kind !== "create" && kind !== "joinOrCreate") throw new RoomRequestError(E.InvalidRequest, `No room request ${kind}`);
    const options = field(body, "options");
    const settingsOf = () => this.roomSettings(isObject(options) ? options : {}, seat, name);
    if (kind === "joinOrCreate" && name !== "") {
      const attempt = { quietlyTaken: true, limitsChecked: false };
      let settings = null;
      for (const deadline = Date.now() + NAME_WAIT_MS; ; ) {
        const existing = await this.findRoom(identity.gameVersion, name);
        if (existing) return this.reserve(existing, seat);
        settings ??= settingsOf();
        const made = await this.create(identity, name, settings, seat, address, attempt);
        if (made) return made;
        // Someone else is making it: join it once it stands.
        if (Date.now() > deadline) throw new RoomRequestError(E.RoomNameTaken, `A room named ${name} is being made`);
        await sleep(50);
      }
    }
    return this.create(identity, name, settingsOf(), seat, address);
  }

  async joinRandom(identity, body, seat) {
    const expected = hasField(body, "expected") && field(body, "expected") !== null ? field(body, "expected") : {};
    const maxPlayers = hasField(body, "maxPlayers") ? field(body, "maxPlayers") : 0;
    if (!isObject(expected) || !P.isInt32(maxPlayers)) throw new RoomRequestError(E.InvalidRequest, "Malformed random join");
    const wanted = [...P.tableEntries(expected)];
    const candidates = (await this.gameRooms()).filter((listing) => {
      const m = listing.metadata;
      if (m.gameVersion !== identity.gameVersion || !m.isOpen || listing.private || listing.locked) return false;
      if (maxPlayers !== 0 && m.maxPlayers !== maxPlayers) return false;
      // Listed values already tell; the room itself checks the rest.
      return wanted.every(([k, v]) => !Object.prototype.hasOwnProperty.call(m.properties, k) || P.sameValue(m.properties[k], v));
    });
    candidates.sort((a, b) => a.metadata.sequence - b.metadata.sequence);
    for (const listing of candidates) {
      const answer = await this.admit(listing, seat, expected);
      if (answer.sessionId) return answer;
    }
    throw new RoomRequestError(E.NoMatchingRoom, "No match found");
  }

  /** A new room and the creator's seat in it; null when quietlyTaken and the name is taken. */
  async create(identity, name, settings, seat, address, attempt = { quietlyTaken: false, limitsChecked: false }) {
    const version = identity.gameVersion;
    const { quietlyTaken } = attempt;
    if (!attempt.limitsChecked) await this.checkCreationLimits(address);
    attempt.limitsChecked = true;
    let claim = null;
    if (name === "") {
      do name = `Room${await this.state.next(`room-number:${version}`)}`;
      while (await this.findRoom(version, name));
    }
    claim = `name-claim:${version}\n${name}`;
    // The name is held from here on, so that a second create cannot pass while the first is under way.
    if (!(await this.state.take(claim, NAME_CLAIM_SECONDS))) {
      if (quietlyTaken) return null;
      throw new RoomRequestError(E.RoomNameTaken, `A room named ${name} exists already`);
    }
    try {
      if (await this.findRoom(version, name)) {
        if (quietlyTaken) return null;
        throw new RoomRequestError(E.RoomNameTaken, `A room named ${name} exists already`);
      }
      const sequence = await this.state.next("room-sequence");
      const listing = await matchMaker.createRoom(P.ROOM_TYPE, {
        room: { gameVersion: version, name, sequence, settings, creatorAddress: address, creatorUserId: identity.userId },
      });
      seat.created = true;
      const answer = await this.admit(listing, seat, null);
      if (!answer.sessionId) throw new RoomRequestError(answer.code ?? E.InvalidRequest, answer.message ?? "The new room gave no seat");
      return answer;
    } finally {
      await this.state.remove(claim);
    }
  }

  /** Rooms per minute and rooms standing, per address, across every process. */
  async checkCreationLimits(address) {
    const minute = Math.floor(Date.now() / 60000);
    const made = await this.state.count(`rooms-made:${address}:${minute}`, 120);
    if (made > this.rules.roomsPerMinute)
      throw new RoomRequestError(E.InvalidRequest, `Too many rooms made from ${address}: at most ${this.rules.roomsPerMinute} a minute`);
    const key = `rooms-of:${address}`;
    const standing = new Set((await this.gameRooms()).map((listing) => listing.roomId));
    let count = 0;
    for (const roomId of await this.state.setMembers(key)) {
      if (standing.has(roomId)) count++;
      else await this.state.setRemove(key, roomId); // gone, also with a process that died
    }
    if (count >= this.rules.roomsPerAddress)
      throw new RoomRequestError(E.InvalidRequest, `Too many rooms from ${address}: at most ${this.rules.roomsPerAddress} at once`);
  }

  /** The room options checked as the room service checks them; property values over a limit are dropped with a refusal. */
  roomSettings(options, seat, name) {
    if (P.textBytes(name) > P.MAX_ROOM_NAME_BYTES)
      throw new RoomRequestError(E.InvalidRequest, `The room name is longer than ${P.MAX_ROOM_NAME_BYTES} bytes`);
    const settings = { isOpen: true, isVisible: true, publishUserId: true, maxPlayers: 0, properties: [], lobbyKeys: [] };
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
      settings.lobbyKeys = [...new Set(keys)];
      if (settings.lobbyKeys.length > P.MAX_LOBBY_KEYS)
        throw new RoomRequestError(E.InvalidRequest, `A room lists at most ${P.MAX_LOBBY_KEYS} keys in the lobby`);
    }
    const applied = new Map();
    const refusals = P.applyProperties(applied, properties, settings.lobbyKeys);
    settings.properties = [...applied];
    for (const reason of refusals) seat.refusals.push({ request: "createRoom", reason });
    return settings;
  }

  // --- rooms ----------------------------------------------------------------------------------

  /** Every game room's listing, of every process. */
  async gameRooms() {
    return (await matchMaker.query({ name: P.ROOM_TYPE })).filter((listing) => isObject(listing.metadata) && listing.roomId);
  }

  /** The listing of the room of that name; with wait, a room being made meanwhile is waited for. */
  async findRoom(version, name, { wait = false } = {}) {
    const deadline = Date.now() + NAME_WAIT_MS;
    for (;;) {
      const listing = (await this.gameRooms()).find((l) => l.metadata.gameVersion === version && l.metadata.roomName === name);
      if (listing || !wait || Date.now() > deadline) return listing ?? null;
      if (!(await this.state.get(`name-claim:${version}\n${name}`))) {
        // No creation under way; one more look, in case it finished between the two.
        return (await this.gameRooms()).find((l) => l.metadata.gameVersion === version && l.metadata.roomName === name) ?? null;
      }
      await sleep(50);
    }
  }

  async reserve(listing, seat) {
    const answer = await this.admit(listing, seat, null);
    if (answer.sessionId) return answer;
    throw new RoomRequestError(answer.code, answer.message);
  }

  /**
   * Asks the room (in whichever process holds it) for a seat: {room, sessionId},
   * or {code, message} when it turns the seat down.
   */
  async admit(listing, seat, expected) {
    const sessionId = crypto.randomBytes(12).toString("base64url");
    let refusal;
    try {
      refusal = await matchMaker.remoteRoomCall(listing.roomId, "admit", [sessionId, seat, expected]);
    } catch (e) {
      return { code: E.RoomNotFound, message: `Room ${listing.metadata?.roomName ?? ""} does not answer` };
    }
    if (refusal) return refusal;
    return { room: listing, sessionId };
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { Matchmaker, RoomRequestError, DEFAULT_RULES };
