"use strict";
// Three processes sharing one Redis, as a service of several machines runs:
// every lobby lists every room, players who reach different processes meet, the
// server's rules hold whichever process a request reaches, and a process that
// dies takes only its own rooms with it.

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { startService, stopService, hasRedis } = require("../scripts/fixture");
const { Player, freshVersion, lobbyList } = require("./helpers");
const { RoomErrorCode: E } = require("../src/protocol");

const PROCESSES = 3;
const ROOMS_PER_ADDRESS = 4;

/** Waits until check() holds, looking every 50 ms; fails after ms. */
async function eventually(check, what, ms = 15000) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

/** A lobby client kept open: its room list as it stands. */
async function openLobby(server, version) {
  const watcher = new Player(server, version, {});
  const lobby = await watcher.client.joinOrCreate("lobby", { filter: { name: "morv_room", metadata: { gameVersion: version, lobby: "" } } });
  const rooms = new Map();
  lobby.onMessage("rooms", (list) => {
    rooms.clear();
    for (const r of list) rooms.set(r.roomId, r);
  });
  lobby.onMessage("+", ([roomId, r]) => rooms.set(roomId, r));
  lobby.onMessage("-", (roomId) => rooms.delete(roomId));
  return { rooms, names: () => [...rooms.values()].map((r) => r.metadata.roomName).sort(), leave: () => lobby.leave() };
}

describe("a service of several processes", { skip: !hasRedis() && "redis-server is not installed" }, () => {
  let dir;
  let service;
  let servers;
  const players = [];
  const lobbies = [];
  const connect = async (server, version, from) => {
    const p = await Player.connect(server, version, { from });
    players.push(p);
    return p;
  };

  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), "morv-cluster-"));
    service = await startService(dir, { processes: PROCESSES, args: ["--quiet", "--rooms-per-address", String(ROOMS_PER_ADDRESS)] });
    servers = service.ports.map((port) => ({ port }));
  });
  after(async () => {
    // Some of them were on the process that died: their leave is never answered.
    const within = (promise) => Promise.race([promise.catch(() => {}), new Promise((r) => setTimeout(r, 1000))]);
    for (const l of lobbies) await within(l.leave());
    for (const p of players) await within(p.leave());
    await stopService(dir);
    fs.rmSync(dir, { recursive: true, force: true });
  });

  it("lists the rooms of every process in the lobby of every process, with their changes", async () => {
    const version = freshVersion();
    const open = await Promise.all(servers.map((s) => openLobby(s, version)));
    lobbies.push(...open);
    const owners = [];
    for (let i = 0; i < PROCESSES; i++) {
      const owner = await connect(servers[i], version, `127.0.2.${i + 1}`);
      await owner.enter("create", { name: `Room${i}`, options: { maxPlayers: 6, properties: { eventId: i }, lobbyKeys: ["eventId"] } });
      owners.push(owner);
    }
    const expected = ["Room0", "Room1", "Room2"];
    for (const s of servers) assert.deepEqual((await lobbyList(s, version)).rooms.map((r) => r.metadata.roomName).sort(), expected);
    await eventually(() => open.every((l) => l.names().join() === expected.join()), "every open lobby to list all three");
    const held = new Set(owners.map((o) => o.seat.room.publicAddress));
    assert.ok(held.size > 1, "the rooms were spread over the processes");

    owners[1].send("setRoomProperties", { properties: { eventId: 42 } });
    await eventually(
      () => open.every((l) => [...l.rooms.values()].some((r) => r.metadata.roomName === "Room1" && r.metadata.properties.eventId === 42)),
      "the change in every lobby"
    );
  });

  it("lets players who reach different processes meet by name and at random", async () => {
    const version = freshVersion();
    const [a, b, c] = [await connect(servers[0], version), await connect(servers[1], version), await connect(servers[2], version)];
    await a.enter("create", { name: "Meet", options: { maxPlayers: 6, properties: { eventId: 7, Type: 1 }, lobbyKeys: ["eventId"] } });
    await b.enter("join", { name: "Meet" });
    await c.enter("joinRandom", { expected: { eventId: 7 }, maxPlayers: 6 });
    assert.equal(c.joined.room.name, "Meet");
    assert.deepEqual(c.joined.members.map((m) => m.userId), [a.userId, b.userId, c.userId]);
    c.send("raiseEvent", { code: 3, content: "hello", group: 0 });
    assert.equal((await a.next("event")).message.content, "hello");
    assert.equal((await b.next("event")).message.content, "hello");
  });

  it("holds its rules whichever process a request reaches", async () => {
    const version = freshVersion();
    const a = await connect(servers[0], version);
    const ticket = a.ticket;
    await a.enter("create", { name: "Taken" });
    // The used ticket, at another process.
    const reused = await new Player(servers[1], version, { userId: a.userId, ticket }).ask("create", { name: "Other" });
    assert.equal(reused.code, E.NotReady);
    // The name, at another process.
    const b = await connect(servers[2], version);
    assert.equal((await b.ask("create", { name: "Taken" })).code, E.RoomNameTaken);
    // Rooms standing per address, counted over every process.
    const from = "127.0.2.50";
    const codes = [];
    for (let i = 0; i < ROOMS_PER_ADDRESS + 2; i++) {
      const p = await connect(servers[i % PROCESSES], version, from);
      const answer = await p.ask("create", { name: `Mine${i}` });
      codes.push(answer.sessionId ? "made" : answer.code);
    }
    assert.deepEqual(codes, [...Array(ROOMS_PER_ADDRESS).fill("made"), E.InvalidRequest, E.InvalidRequest]);
  });

  it("loses only the rooms of a process that dies; the others play on and the lobbies forget them", async () => {
    const version = freshVersion();
    // Rooms on every process (each new room goes to the next process in turn).
    const byPort = new Map();
    const made = [];
    for (let i = 0; i < 2 * PROCESSES; i++) {
      const owner = await connect(servers[i % PROCESSES], version, `127.0.3.${i + 1}`);
      const answer = await owner.ask("create", { name: `Match${i}`, options: { properties: { eventId: 5 }, lobbyKeys: ["eventId"] } });
      const port = Number(answer.room.publicAddress.split(":").pop());
      made.push({ name: `Match${i}`, port });
      const room = await owner.client.consumeSeatReservation(answer);
      owner.room = room;
      room.onMessage("*", (type, message) => owner.receive({ type, message }));
      room.onLeave((code) => {
        owner.closeCode = code;
        owner.receive({ type: "(left)", message: { code } });
      });
      await owner.next("joinedRoom");
      if (byPort.has(port)) continue;
      const guest = await connect(servers[(i + 1) % PROCESSES], version);
      await guest.enter("join", { name: `Match${i}` });
      byPort.set(port, { name: `Match${i}`, owner, guest });
    }
    assert.equal(byPort.size, PROCESSES, "rooms on every process");
    const victimIndex = 1;
    const victimPort = service.ports[victimIndex];
    const survivors = servers.filter((_, i) => i !== victimIndex);
    const watchers = await Promise.all(survivors.map((s) => openLobby(s, version)));
    lobbies.push(...watchers);
    await eventually(() => watchers.every((w) => w.rooms.size === made.length), "the lobbies to list every match");

    process.kill(service.pids[victimIndex], "SIGKILL");
    const lost = byPort.get(victimPort);
    await lost.owner.next("(left)", () => true, 10000);
    await lost.guest.next("(left)", () => true, 10000);
    const standing = made.filter((m) => m.port !== victimPort).map((m) => m.name).sort();
    await eventually(() => watchers.every((w) => w.names().join() === standing.join()), "the dead process's rooms to leave every lobby");

    for (const [port, match] of byPort) {
      if (port === victimPort) continue;
      match.owner.send("raiseEvent", { code: 9, content: port, group: 0 });
      assert.equal((await match.guest.next("event", (m) => m.content === port)).message.code, 9, `the match on ${port} plays on`);
    }
    // Random matching finds only what stands.
    const seeker = await connect(survivors[0], version);
    await seeker.enter("joinRandom", { expected: { eventId: 5 } });
    assert.notEqual(seeker.joined.room.name, lost.name);
  });
});
