"use strict";
// What one client may do to the lobby's room list that every other client
// receives: bounded rooms, bounded listed values, rooms made at a bounded rate
// per address (with or without a WebSocket), and no lobbies of its own. Each
// test sends from a loopback address of its own, so that the per-address
// limits of one test do not reach the next.

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { matchMaker } = require("@colyseus/core");
const { startServer, post, Player, freshVersion, lobbyList } = require("./helpers");
const P = require("../src/protocol");

const E = P.RoomErrorCode;
const LIMITS = { roomsPerMinute: 8, roomsPerAddress: 5, requestsPerSecond: 60 };

describe("the lobby's room list", () => {
  let server;
  const players = [];
  let nextAddress = 10;
  const address = () => `127.0.0.${nextAddress++}`;
  const connect = async (version, from) => {
    const p = await Player.connect(server, version, { from });
    players.push(p);
    return p;
  };
  before(async () => (server = await startServer(LIMITS)));
  after(async () => {
    for (const p of players) await p.leave().catch(() => {});
    await server.close();
  });

  it("turns down room names and lobby keys past their limits", async () => {
    const version = freshVersion();
    const from = address();
    const cases = [
      ["a name past the limit", { name: "N".repeat(P.MAX_ROOM_NAME_BYTES + 1), options: {} }, E.InvalidRequest],
      ["a name of multi-byte letters past the limit", { name: "é".repeat(P.MAX_ROOM_NAME_BYTES / 2 + 1), options: {} }, E.InvalidRequest],
      ["one listed key too many", { name: "Keys", options: { lobbyKeys: Array.from({ length: P.MAX_LOBBY_KEYS + 1 }, (_, i) => `k${i}`) } }, E.InvalidRequest],
      ["the longest name", { name: "N".repeat(P.MAX_ROOM_NAME_BYTES), options: {} }, null],
      ["every listed key allowed", { name: "AllKeys", options: { lobbyKeys: Array.from({ length: P.MAX_LOBBY_KEYS }, (_, i) => `k${i}`) } }, null],
    ];
    for (const [what, request, code] of cases) {
      const p = await connect(version, from);
      const answer = await p.ask("create", request);
      if (code === null) assert.ok(answer.sessionId, `${what}: ${JSON.stringify(answer)}`);
      else assert.equal(answer.code, code, what);
    }
  });

  it("keeps listed values within their total and lists nothing unlisted", async () => {
    const version = freshVersion();
    const owner = await connect(version, address());
    const big = "x".repeat(P.MAX_LISTED_BYTES);
    await owner.enter("create", {
      name: "Listed",
      options: { properties: { eventId: 3, note: big, huge: "y".repeat(3000) }, lobbyKeys: ["eventId", "note"] },
    });
    assert.match((await owner.next("refused")).message.reason, /listed properties too big.*note/);
    assert.deepEqual(owner.joined.room.properties, { eventId: 3, huge: "y".repeat(3000) }, "an unlisted value may be big");

    // 300 changes: new unlisted keys, and listed values past the total.
    for (let i = 0; i < 300; i++) {
      const change = i % 3 === 0 ? { note: big + i } : { [`extra${i}`]: "z".repeat(1000) };
      owner.send("setRoomProperties", { properties: change });
      if (i % 50 === 49) await owner.settle();
    }
    owner.send("setRoomProperties", { properties: { eventId: 4 } });
    await owner.settle();
    assert.equal(owner.all("refused").filter((r) => /listed properties too big/.test(r.reason)).length, 1 + 100);
    const { rooms, bytes } = await lobbyList(server, version);
    assert.deepEqual(rooms.map((r) => r.metadata.properties), [{ eventId: 4 }]);
    assert.ok(bytes < 1000, `one room takes ${bytes} bytes of the list`);
  });

  it("limits the rooms one address makes, also over HTTP with no WebSocket, and the list stays small", async () => {
    const version = freshVersion();
    const flooder = address();
    const helper = address();
    // Made and never entered: each stands until its seat runs out.
    const answers = [];
    for (let i = 0; i < 40; i++) {
      const p = await connect(version, helper);
      p.from = flooder;
      answers.push(await p.ask("create", { name: "", options: { lobbyKeys: ["k"], properties: { k: "v".repeat(400) } } }));
    }
    const seated = answers.filter((a) => a.sessionId).length;
    assert.equal(seated, LIMITS.roomsPerAddress);
    assert.ok(answers.slice(seated).every((a) => a.code === E.InvalidRequest && /Too many rooms/.test(a.error)));

    // Another address is not held back by that one.
    const other = await connect(version, address());
    await other.enter("create", { name: "Other" });
    const { rooms, bytes } = await lobbyList(server, version);
    assert.equal(rooms.length, LIMITS.roomsPerAddress + 1);
    assert.ok(bytes < (LIMITS.roomsPerAddress + 1) * 1000, `the list is ${bytes} bytes`);
  });

  it("limits rooms made per minute from one address though each closes again", async () => {
    const version = freshVersion();
    const from = address();
    const codes = [];
    for (let i = 0; i < LIMITS.roomsPerMinute + 2; i++) {
      const p = await connect(version, from);
      const answer = await p.ask("create", { name: `Short${i}` });
      if (!answer.sessionId) {
        codes.push(answer.error);
        continue;
      }
      p.room = await p.client.consumeSeatReservation(answer);
      await p.room.leave();
      p.room = null;
      codes.push("made");
    }
    assert.deepEqual(codes.slice(0, LIMITS.roomsPerMinute), Array(LIMITS.roomsPerMinute).fill("made"));
    for (const error of codes.slice(LIMITS.roomsPerMinute)) assert.match(error, /a minute/);
  });

  it("turns down matchmaking requests past the rate of one address", async () => {
    const from = address();
    const started = Date.now();
    const statuses = await Promise.all(Array.from({ length: 3 * LIMITS.requestsPerSecond }, () => post(server.port, "/morv/connect", { gameVersion: "v" }, { from }).then((r) => r.status)));
    const seconds = Math.ceil((Date.now() - started) / 1000) + 1;
    assert.ok(statuses.includes(429), "some were turned down");
    assert.ok(statuses.filter((s) => s === 200).length <= seconds * LIMITS.requestsPerSecond, "at most the rate of the seconds they spanned");
    const elsewhere = await post(server.port, "/morv/connect", { gameVersion: "v" }, { from: address() });
    assert.equal(elsewhere.status, 200);
  });

  it("makes no lobby nor any room for Colyseus's own matchmaking routes", async () => {
    const version = freshVersion();
    await lobbyList(server, version); // the one lobby of the process stands
    const lobbiesBefore = (await matchMaker.query({ name: P.LOBBY_TYPE })).length;
    const routes = ["create/lobby", "joinOrCreate/morv_room", "create/morv_room", "join/lobby", "joinById/x", "reconnect/x"];
    for (let i = 0; i < 200; i++) {
      const route = routes[i % routes.length];
      const answer = await post(server.port, `/matchmake/${route}`, {}, { from: "127.0.1.1" });
      assert.ok(answer.body.error && !answer.body.sessionId, `${route} gave a seat`);
    }
    assert.equal(lobbiesBefore, 1);
    assert.equal((await matchMaker.query({ name: P.LOBBY_TYPE })).length, 1, "still one lobby");
    assert.equal((await matchMaker.query({ name: P.ROOM_TYPE })).filter((r) => r.metadata?.gameVersion === version).length, 0);
  });
});
