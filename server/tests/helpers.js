"use strict";
// A room server in this process and players that reach it as the game's client
// does: the game's matchmaking over HTTP, then the room's WebSocket (through
// Colyseus's own JavaScript client).

const http = require("http");
const { Client } = require("colyseus.js");
const { createRoomServer } = require("../src/RoomServer");

/** Every test here comes from one address: the per-address limits are set out of the way unless a test sets them. */
const ROOMY_LIMITS = { requestsPerSecond: 100000, roomsPerMinute: 100000, roomsPerAddress: 100000 };

async function startServer(limits) {
  const room = createRoomServer({ quiet: true, limits: { ...ROOMY_LIMITS, ...(limits ?? {}) } });
  const port = await room.listen(0);
  return { ...room, port };
}

/**
 * A POST of a JSON body: {status, body}. from: the loopback address to send from
 * (127.0.0.0/8 is all this machine), so that a test of per-address limits has an
 * address of its own.
 */
function post(port, path, body, { from = "127.0.0.1" } = {}) {
  const data = typeof body === "string" ? body : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: "127.0.0.1", port, path, method: "POST", localAddress: from, agent: false, headers: { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(data) } },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () => {
          const text = Buffer.concat(chunks).toString("utf8");
          let parsed = null;
          try {
            parsed = JSON.parse(text);
          } catch {
            parsed = { text };
          }
          resolve({ status: res.statusCode, body: parsed });
        });
      }
    );
    req.on("error", reject);
    req.end(data);
  });
}

/** Resolves with the first item the test accepts, among those seen and those to come. */
function waitFor(list, listeners, accept, what, timeout = 3000) {
  const found = list.find(accept);
  if (found) return Promise.resolve(found);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      listeners.delete(check);
      reject(new Error(`timed out waiting for ${what}`));
    }, timeout);
    const check = (item) => {
      if (!accept(item)) return;
      clearTimeout(timer);
      listeners.delete(check);
      resolve(item);
    };
    listeners.add(check);
  });
}

class Player {
  constructor(server, version, identity, from = "127.0.0.1") {
    this.server = server;
    this.from = from;
    this.version = version;
    this.userId = identity.userId;
    this.ticket = identity.ticket;
    this.client = new Client(`ws://127.0.0.1:${server.port}`);
    this.messages = [];
    this.listeners = new Set();
    this.room = null;
    this.closeCode = null;
  }

  static async connect(server, version = "v1", { from = "127.0.0.1" } = {}) {
    const { body } = await post(server.port, "/morv/connect", { gameVersion: version, name: "" }, { from });
    return new Player(server, version, body, from);
  }

  /** A room request: the seat reservation, or {code, error}. The answer's ticket is the one for the next request. */
  async ask(kind, body) {
    const answer = (await post(this.server.port, `/morv/rooms/${kind}`, { ticket: this.ticket, member: { name: "p" }, ...body }, { from: this.from })).body;
    if (typeof answer.ticket === "string") this.ticket = answer.ticket;
    return answer;
  }

  /** Asks and enters; resolves once the room's joinedRoom arrived. */
  async enter(kind, body) {
    const answer = await this.ask(kind, body);
    if (!answer.sessionId) throw new Error(`no seat: ${JSON.stringify(answer)}`);
    this.seat = answer;
    this.room = await this.client.consumeSeatReservation(answer);
    this.room.onMessage("*", (type, message) => this.receive({ type, message }));
    this.room.onLeave((code) => {
      this.closeCode = code;
      this.receive({ type: "(left)", message: { code } });
    });
    this.joined = (await this.next("joinedRoom")).message;
    return this.joined;
  }

  receive(item) {
    this.messages.push(item);
    for (const l of [...this.listeners]) l(item);
  }

  send(type, message) {
    this.room.send(type, message);
  }

  /** The first message of that type (and matching) seen or to come. */
  next(type, match = () => true, timeout) {
    return waitFor(this.messages, this.listeners, (m) => m.type === type && match(m.message), `"${type}"`, timeout);
  }

  /** Every message of that type seen so far. */
  all(type) {
    return this.messages.filter((m) => m.type === type).map((m) => m.message);
  }

  /** A round trip: everything the server sent this player before answering has arrived. */
  async settle() {
    const token = Math.random();
    this.send("ping", { token });
    await this.next("pong", (m) => m.token === token);
  }

  async leave() {
    if (this.room && this.closeCode === null) await this.room.leave();
  }
}

let versions = 0;
/** A game version of its own, so that the rooms of one test never meet another's. */
function freshVersion() {
  return `test-${process.pid}-${++versions}`;
}

/** count players in one room "R" of a fresh version, created by the first; they settle before it returns. */
async function roomOf(server, count, options = {}) {
  const version = freshVersion();
  const players = [];
  for (let i = 0; i < count; i++) players.push(await Player.connect(server, version));
  const name = "R";
  await players[0].enter("create", { name, options });
  for (const p of players.slice(1)) await p.enter("join", { name });
  for (const p of players) await p.settle();
  return players;
}

/** The lobby's first room list for a game version, as a client entering the lobby gets it, and its size in bytes. */
async function lobbyList(server, version) {
  const watcher = new Player(server, version, {});
  let bytes = 0;
  const lobby = await watcher.client.joinOrCreate("lobby", { filter: { name: "morv_room", metadata: { gameVersion: version, lobby: "" } } });
  const rooms = await new Promise((resolve) => lobby.onMessage("rooms", resolve));
  bytes = Buffer.byteLength(JSON.stringify(rooms));
  lobby.onMessage("+", () => {});
  lobby.onMessage("-", () => {});
  await lobby.leave();
  return { rooms, bytes };
}

module.exports = { startServer, post, Player, roomOf, freshVersion, lobbyList };
