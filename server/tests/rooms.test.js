"use strict";
// The game room's rules, through real connections: identity from the server,
// the master client and its switch, properties, lock and visibility, objects,
// ownership, refusals, room sizes and the game's matchmaking.

const { describe, it, before, after, afterEach } = require("node:test");
const assert = require("node:assert/strict");
const { startServer, post, Player, roomOf, freshVersion, lobbyList } = require("./helpers");
const P = require("../src/protocol");

const { RoomErrorCode: E, VIEW_ID_RANGE } = P;

const ORIGIN = [0, 0, 0];
const IDENTITY = [0, 0, 0, 1];
const instantiate = (viewId, extra = {}) => ({ viewId, template: "Test/Probe", position: ORIGIN, rotation: IDENTITY, group: 0, ...extra });

describe("game room", () => {
  let server;
  let players = [];
  const room = async (...args) => (players = await roomOf(server, ...args));
  before(async () => (server = await startServer()));
  after(async () => server.close());
  afterEach(async () => {
    for (const p of players) await p.leave().catch(() => {});
    players = [];
  });

  it("gives actor ids in joining order, user ids from the connection, and makes the creator master", async () => {
    const [a, b, c] = await room(3);
    assert.equal(a.joined.actor, 1);
    assert.equal(b.joined.actor, 2);
    assert.equal(c.joined.actor, 3);
    assert.equal(a.joined.created, true);
    assert.equal(b.joined.created, false);
    assert.equal(c.joined.room.master, 1);
    assert.deepEqual(
      c.joined.members.map((m) => [m.actor, m.userId]),
      [[1, a.userId], [2, b.userId], [3, c.userId]]
    );
    const joined = a.all("memberJoined").map((m) => m.member.actor);
    assert.deepEqual(joined, [2, 3]);
  });

  it("ignores a user id or sender that a client names itself", async () => {
    const version = freshVersion();
    const a = await Player.connect(server, version);
    const b = await Player.connect(server, version);
    players = [a, b];
    await a.enter("create", { name: "R", member: { name: "a", userId: "someone-else", actor: 7 } });
    await b.enter("join", { name: "R" });
    assert.equal(b.joined.members[0].userId, a.userId);
    a.send("instantiate", instantiate(VIEW_ID_RANGE + 1, { sender: 2, owner: 2, creator: 2 }));
    a.send("rpc", { viewId: VIEW_ID_RANGE + 1, method: "RPC_Probe", target: 1, params: [5], sender: 2 });
    a.send("raiseEvent", { code: 3, content: null, group: 0, sender: 2 });
    const made = (await b.next("instantiate")).message;
    assert.equal(made.sender, 1);
    assert.equal(made.owner, 1);
    assert.equal((await b.next("rpc")).message.sender, 1);
    assert.equal((await b.next("event")).message.sender, 1);
  });

  it("refuses what only an owner or the master client may do", async () => {
    const [a, b, c] = await room(3);
    const own = VIEW_ID_RANGE + 1;
    a.send("instantiate", instantiate(own));
    await b.next("instantiate");
    const cases = [
      ["destroy", { viewId: own }, "belongs to member 1"],
      ["stream", { viewId: own, values: [1] }, "belongs to member 1"],
      ["transferOwnership", { viewId: own, actor: 2 }, "belongs to member 1"],
      ["setRoomOpen", { open: false }, "only the master client"],
      ["setRoomVisible", { visible: false }, "only the master client"],
      ["instantiate", instantiate(3 * VIEW_ID_RANGE + 1), "not in member 2's range"],
      ["instantiate", instantiate(1500, { roomObject: true }), "only the master client may create room objects"],
      ["rpc", { viewId: own, method: "", target: 0, params: [] }, "malformed: method is not a name"],
      ["joinLobby", {}, "unknown message type"],
    ];
    for (const [type, message, reason] of cases) {
      b.send(type, message);
      const refused = (await b.next("refused", (r) => r.request === type && r.reason.includes(reason))).message;
      assert.ok(refused, `${type} refused`);
    }
    await c.settle();
    for (const type of ["destroy", "stream", "owner", "roomState"]) assert.deepEqual(c.all(type), [], `nothing reached the others: ${type}`);
    assert.equal(c.all("instantiate").length, 1);
  });

  it("hands the master to the lowest actor, removes a leaver's objects and returns what it held", async () => {
    const [a, b, c] = await room(3);
    a.send("instantiate", instantiate(1001, { roomObject: true }));
    b.send("instantiate", instantiate(2 * VIEW_ID_RANGE + 1));
    await c.next("instantiate", (m) => m.viewId === 1001);
    await c.next("instantiate", (m) => m.viewId === 2 * VIEW_ID_RANGE + 1);
    a.send("transferOwnership", { viewId: 1001, actor: 2 });
    await c.next("owner", (m) => m.viewId === 1001 && m.owner === 2);
    await a.leave();
    await b.leave();
    assert.deepEqual((await c.next("memberLeft", (m) => m.actor === 2)).message, { actor: 2 });
    assert.ok(c.all("masterChanged").some((m) => m.actor === 2));
    assert.ok(c.all("masterChanged").some((m) => m.actor === 3));
    assert.ok(c.all("destroy").some((m) => m.viewId === 2 * VIEW_ID_RANGE + 1));
    assert.ok(c.all("owner").some((m) => m.viewId === 1001 && m.owner === 0), "the room object goes back to the master client");
    assert.ok(!c.all("destroy").some((m) => m.viewId === 1001), "a room object stays");

    // A member who comes now finds the room object as it stands.
    const d = await Player.connect(server, c.version);
    players.push(d);
    await d.enter("join", { name: "R" });
    assert.equal(d.joined.room.master, 3);
    assert.equal((await d.next("instantiate")).message.viewId, 1001);
  });

  it("keeps buffered calls for members who join later while the object lives", async () => {
    const [a] = await room(1);
    a.send("instantiate", instantiate(VIEW_ID_RANGE + 1));
    a.send("rpc", { viewId: VIEW_ID_RANGE + 1, method: "RPC_Probe", target: 3, params: [1] });
    a.send("rpc", { viewId: VIEW_ID_RANGE + 1, method: "RPC_Probe", target: 0, params: [2] });
    await a.settle();
    const b = await Player.connect(server, a.version);
    players.push(b);
    await b.enter("join", { name: "R" });
    await b.settle();
    assert.deepEqual(b.all("rpc").map((m) => m.params), [[1]]);
  });

  it("refuses a property value over the size limit and applies the rest", async () => {
    const [a, b] = await room(2);
    a.send("setMemberProperties", { properties: { big: "x".repeat(4097), Level: 3 } });
    assert.match((await a.next("refused")).message.reason, /too big.*big/);
    const change = (await b.next("memberProperties")).message;
    assert.deepEqual(change, { actor: 1, changes: { Level: 3 } });
  });

  it("holds a room to the size it was made with", async () => {
    const [a, b] = await room(2, { maxPlayers: 2 });
    const c = await Player.connect(server, a.version);
    const answer = await c.ask("join", { name: "R" });
    assert.equal(answer.code, E.RoomFull);
    await b.leave();
    await a.settle();
    players.push(c);
    await c.enter("join", { name: "R" });
    assert.equal(c.joined.actor, 3, "a seat once one is free");
  });

  it("turns room requests down with the service's codes", async () => {
    const [a] = await room(1);
    const other = await Player.connect(server, a.version);
    const stranger = await Player.connect(server, freshVersion());
    assert.equal((await other.ask("create", { name: "R" })).code, E.RoomNameTaken);
    assert.equal((await other.ask("join", { name: "Nowhere" })).code, E.RoomNotFound);
    assert.equal((await stranger.ask("join", { name: "R" })).code, E.RoomNotFound, "another game version sees no room");
    assert.equal((await other.ask("create", { name: "S", options: { maxPlayers: 300 } })).code, E.InvalidRequest);
    a.send("setRoomOpen", { open: false });
    await a.next("roomState");
    assert.equal((await other.ask("join", { name: "R" })).code, E.RoomClosed);
    assert.equal((await other.ask("joinRandom", { expected: {} })).code, E.NoMatchingRoom);
  });

  it("joins at random the oldest open, visible room with the expected values and size", async () => {
    const version = freshVersion();
    const made = [
      ["Event1", { maxPlayers: 6, properties: { eventId: 1 } }],
      ["Event2Six", { maxPlayers: 6, properties: { eventId: 2 } }],
      ["Event2Four", { maxPlayers: 4, properties: { eventId: 2 } }],
      ["Hidden", { maxPlayers: 6, isVisible: false, properties: { eventId: 3 } }],
    ];
    for (const [name, options] of made) {
      const owner = await Player.connect(server, version);
      players.push(owner);
      await owner.enter("create", { name, options });
    }
    const cases = [
      [{ eventId: 2 }, 6, "Event2Six"],
      [{ eventId: 2 }, 4, "Event2Four"],
      [{ eventId: 2 }, 0, "Event2Six"],
      [{ eventId: 3 }, 6, null],
      [{ eventId: 9 }, 0, null],
    ];
    for (const [expected, maxPlayers, name] of cases) {
      const joiner = await Player.connect(server, version);
      if (!name) {
        assert.equal((await joiner.ask("joinRandom", { expected, maxPlayers })).code, E.NoMatchingRoom);
        continue;
      }
      await joiner.enter("joinRandom", { expected, maxPlayers });
      assert.equal(joiner.joined.room.name, name, JSON.stringify(expected));
      await joiner.leave();
    }
  });

  it("lists an id room once its master shows it again and rewrites its type, and lets random joiners in", async () => {
    const version = freshVersion();
    const [a, b, seeker] = [await Player.connect(server, version), await Player.connect(server, version), await Player.connect(server, version)];
    players = [a, b, seeker];
    const options = { maxPlayers: 6, isVisible: false, properties: { eventId: 102, Type: 1 }, lobbyKeys: ["eventId"] };
    await a.enter("joinOrCreate", { name: "Stage102Id77", options });
    await b.enter("joinOrCreate", { name: "Stage102Id77", options });
    assert.equal(b.joined.created, false);
    assert.deepEqual((await lobbyList(server, version)).rooms, []);
    const expected = { eventId: 102 };
    assert.equal((await seeker.ask("joinRandom", { expected, maxPlayers: 6 })).code, E.NoMatchingRoom);

    b.send("setRoomVisible", { visible: true });
    await b.next("refused", (r) => r.request === "setRoomVisible");
    a.send("setRoomProperties", { properties: { Type: 0 } });
    a.send("setRoomVisible", { visible: true });
    assert.deepEqual((await b.next("roomState")).message, { isOpen: true, isVisible: true });
    await a.settle();
    const { rooms } = await lobbyList(server, version);
    assert.equal(rooms.length, 1);
    assert.deepEqual(rooms[0].metadata.properties, { eventId: 102 });
    await seeker.enter("joinRandom", { expected, maxPlayers: 6 });
    assert.equal(seeker.joined.room.name, "Stage102Id77");
    assert.deepEqual(seeker.joined.room.properties, { eventId: 102, Type: 0 });
  });

  it("takes no random joiner while closed, and one again when the new master reopens it", async () => {
    const [a, b] = await room(2, { maxPlayers: 6, properties: { eventId: 5 }, lobbyKeys: ["eventId"] });
    const version = a.version;
    const seeker = await Player.connect(server, version);
    players.push(seeker);
    a.send("setRoomOpen", { open: false });
    await b.next("roomState", (s) => s.isOpen === false);
    await a.settle();
    assert.equal((await lobbyList(server, version)).rooms[0].metadata.isOpen, false);
    const expected = { eventId: 5 };
    assert.equal((await seeker.ask("joinRandom", { expected, maxPlayers: 6 })).code, E.NoMatchingRoom);
    assert.equal((await seeker.ask("join", { name: "R" })).code, E.RoomClosed);

    await a.leave();
    await b.next("masterChanged", (m) => m.actor === 2);
    b.send("setRoomOpen", { open: true });
    await b.settle();
    assert.equal((await lobbyList(server, version)).rooms[0].metadata.isOpen, true);
    await seeker.enter("joinRandom", { expected, maxPlayers: 6 });
    assert.equal(seeker.joined.room.master, 2);
  });

  it("lists the visible rooms of a game version in the lobby with their listed keys only", async () => {
    const version = freshVersion();
    const a = await Player.connect(server, version);
    const b = await Player.connect(server, version);
    players = [a, b];
    await a.enter("create", { name: "Listed", options: { maxPlayers: 6, properties: { eventId: 3, Type: 0 }, lobbyKeys: ["eventId"] } });
    await b.enter("create", { name: "Hidden", options: { isVisible: false, properties: { eventId: 4 }, lobbyKeys: ["eventId"] } });
    const watcher = new Player(server, version, {});
    const lobby = await watcher.client.joinOrCreate("lobby", { filter: { name: "morv_room", metadata: { gameVersion: version, lobby: "" } } });
    const rooms = await new Promise((resolve) => lobby.onMessage("rooms", resolve));
    lobby.onMessage("+", () => {});
    lobby.onMessage("-", () => {});
    assert.equal(rooms.length, 1);
    assert.equal(rooms[0].metadata.roomName, "Listed");
    assert.deepEqual(rooms[0].metadata.properties, { eventId: 3 });
    assert.equal(rooms[0].clients, 1);
    await lobby.leave();
  });

  it("gives seats only to connections it gave a ticket", async () => {
    const forged = await post(server.port, "/morv/rooms/create", { ticket: "e30.AAAA", name: "X" });
    assert.equal(forged.body.code, E.NotReady);
    const direct = await post(server.port, "/matchmake/create/morv_room", {});
    assert.ok(direct.body.error, "Colyseus's own matchmaking does not seat anyone in a game room");
  });

  it("refuses positions and rotations that a 32-bit float cannot hold", async () => {
    const [a, b] = await room(2);
    const own = VIEW_ID_RANGE + 1;
    const cases = [
      ["position", { position: [1e39, 0, 0] }, "position is not a vector"],
      ["negative position", { position: [0, -3.5e38, 0] }, "position is not a vector"],
      ["rotation", { rotation: [0, 0, 0, 1e300] }, "rotation is not a rotation"],
    ];
    for (const [what, fields, reason] of cases) {
      a.send("instantiate", instantiate(own, fields));
      const refused = (await a.next("refused", (r) => r.reason.includes(reason))).message;
      assert.ok(refused, what);
      a.messages.length = 0;
    }
    a.send("instantiate", instantiate(own, { position: [3.4e38, -3.4e38, 0] }));
    assert.deepEqual((await b.next("instantiate")).message.position, [3.4e38, -3.4e38, 0], "the largest floats pass");
  });

  it("keeps buffered calls only for objects of the room, within limits, and drops a leaver's", async () => {
    const [a, b] = await room(2);
    const ownA = VIEW_ID_RANGE + 1;
    const ownB = 2 * VIEW_ID_RANGE + 1;
    a.send("instantiate", instantiate(ownA));
    b.send("instantiate", instantiate(ownB));
    await a.next("instantiate");
    await b.next("instantiate");
    const call = (viewId, n, size = 0) => ({ viewId, method: "RPC_Probe", target: 4, params: [n, "p".repeat(size)] });

    // A scene view or a view with no object: reaches those present, kept for nobody.
    a.send("rpc", call(7, 1));
    a.send("rpc", call(55555, 2));
    assert.match((await a.next("refused", (r) => r.reason.includes("view 7"))).message.reason, /not kept.*no object/);
    await b.next("rpc", (m) => m.params[0] === 1);

    // One member keeps at most its share; the calls past it still reach the others.
    for (let i = 0; i < P.MAX_BUFFERED_CALLS_PER_MEMBER + 5; i++) b.send("rpc", call(ownA, 100 + i));
    await b.settle();
    assert.equal(b.all("refused").filter((r) => /a member keeps at most/.test(r.reason)).length, 5);
    await a.next("rpc", (m) => m.params[0] === 100 + P.MAX_BUFFERED_CALLS_PER_MEMBER + 4);
    // And in bytes: two calls near half the byte share fill it.
    const half = Math.floor(P.MAX_BUFFERED_BYTES_PER_MEMBER / 2) - 500;
    a.send("rpc", call(ownB, 3, half));
    a.send("rpc", call(ownB, 5, half));
    a.send("rpc", call(ownB, 6, 2000));
    assert.match((await a.next("refused", (r) => r.reason.includes(`view ${ownB}`))).message.reason, /a member keeps at most/);

    // A later member gets a's call to b's object; b leaves: its calls and its object's go.
    const late = await Player.connect(server, a.version);
    players.push(late);
    await late.enter("join", { name: "R" });
    await late.settle();
    assert.deepEqual(late.all("rpc").map((m) => m.params[0]).filter((n) => n < 100), [3, 5]);
    assert.equal(late.all("rpc").filter((m) => m.params[0] >= 100).length, P.MAX_BUFFERED_CALLS_PER_MEMBER);
    await b.leave();
    await a.next("memberLeft");
    const later = await Player.connect(server, a.version);
    players.push(later);
    await later.enter("join", { name: "R" });
    await later.settle();
    assert.deepEqual(later.all("rpc"), [], "what b sent and what was kept for b's object went with b");
  });

  it("holds a room's buffered calls to the room's share", async () => {
    const members = await room(6);
    const roomObject = 5000;
    members[0].send("instantiate", instantiate(roomObject, { roomObject: true }));
    await members[5].next("instantiate");
    const perMember = Math.floor(P.MAX_BUFFERED_CALLS_PER_ROOM / members.length) + 1;
    for (const m of members) for (let i = 0; i < perMember; i++) m.send("rpc", { viewId: roomObject, method: "RPC_Probe", target: 3, params: [i] });
    for (const m of members) await m.settle();
    const refused = members.flatMap((m) => m.all("refused")).filter((r) => /a room keeps at most/.test(r.reason)).length;
    assert.equal(refused, perMember * members.length - P.MAX_BUFFERED_CALLS_PER_ROOM);
  });
});

