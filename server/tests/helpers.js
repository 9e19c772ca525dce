"use strict";
// A room server in this process and players that reach it as the game's client
// does: the game's matchmaking over HTTP, then the room's WebSocket (through
// Colyseus's own JavaScript client).

const { Client } = require("colyseus.js");
const { createRoomServer } = require("../src/RoomServer");

async function startServer(limits) {
  const room = createRoomServer({ quiet: true, limits });
  const port = await room.listen(0);
  return { ...room, port };
}

async function post(port, path, body) {
  const res = await fetch(`http://127.0.0.1:${port}${path}`, { method: "POST", body: typeof body === "string" ? body : JSON.stringify(body) });
  return { status: res.status, body: await res.json() };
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
  constructor(server, version, identity) {
    this.server = server;
    this.version = version;
    this.userId = identity.userId;
    this.ticket = identity.ticket;
    this.client = new Client(`ws://127.0.0.1:${server.port}`);
    this.messages = [];
    this.listeners = new Set();
    this.room = null;
    this.closeCode = null;
  }

  static async connect(server, version = "v1") {
    const { body } = await post(server.port, "/morv/connect", { gameVersion: version, name: "" });
    return new Player(server, version, body);
  }

  /** A room request: the seat reservation, or {code, error}. */
  async ask(kind, body) {
    return (await post(this.server.port, `/morv/rooms/${kind}`, { ticket: this.ticket, member: { name: "p" }, ...body })).body;
  }

  /** Asks and enters; resolves once the room's joinedRoom arrived. */
  async enter(kind, body) {
    const answer = await this.ask(kind, body);
    if (!answer.sessionId) throw new Error(`no seat: ${JSON.stringify(answer)}`);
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

module.exports = { startServer, post, Player, roomOf, freshVersion };
