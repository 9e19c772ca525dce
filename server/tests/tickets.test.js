"use strict";
// The tickets that stand for a connection's identity: each seats once and
// lives a short while, every answer hands out the next, and a room never seats
// one user id twice.

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { startServer, post, Player, freshVersion } = require("./helpers");
const { RoomErrorCode: E } = require("../src/protocol");

const TICKET_SECONDS = 2;

describe("tickets", () => {
  let server;
  const players = [];
  const connect = async (version) => {
    const p = await Player.connect(server, version);
    players.push(p);
    return p;
  };
  before(async () => (server = await startServer({ ticketSeconds: TICKET_SECONDS })));
  after(async () => {
    for (const p of players) await p.leave().catch(() => {});
    await server.close();
  });

  const ask = (ticket, kind, body) => post(server.port, `/morv/rooms/${kind}`, { ticket, member: { name: "p" }, ...body }).then((r) => r.body);

  it("seats once per ticket, and each answer carries the next", async () => {
    const version = freshVersion();
    const p = await connect(version);
    const first = p.ticket;
    const made = await ask(first, "create", { name: "Once" });
    assert.ok(made.sessionId);
    assert.equal((await ask(first, "create", { name: "Twice" })).code, E.NotReady, "a used ticket seats nobody");

    // A refusal hands out the next ticket too.
    const refused = await ask(made.ticket, "join", { name: "Nowhere" });
    assert.equal(refused.code, E.RoomNotFound);
    assert.ok(refused.ticket && refused.ticket !== made.ticket);
    assert.ok((await ask(refused.ticket, "create", { name: "Next" })).sessionId, "the next ticket seats");
  });

  it("lets only one of two requests with the same ticket through", async () => {
    const p = await connect(freshVersion());
    const answers = await Promise.all([ask(p.ticket, "create", { name: "A" }), ask(p.ticket, "create", { name: "B" })]);
    assert.equal(answers.filter((a) => a.sessionId).length, 1);
    assert.equal(answers.filter((a) => a.code === E.NotReady).length, 1);
  });

  it("turns down a ticket that waited past its time, or one it never gave", async () => {
    const p = await connect(freshVersion());
    await new Promise((r) => setTimeout(r, TICKET_SECONDS * 1000 + 300));
    assert.equal((await ask(p.ticket, "create", { name: "Late" })).code, E.NotReady);
    for (const forged of ["", "x", "A".repeat(32), "e30.AAAA", 7])
      assert.equal((await ask(forged, "create", { name: "Forged" })).code, E.NotReady, JSON.stringify(forged));
  });

  it("seats one user id once in a room", async () => {
    const version = freshVersion();
    const a = await connect(version);
    await a.enter("create", { name: "R" });
    // a's next ticket is the same user: a second seat in the same room is refused.
    const again = await a.ask("join", { name: "R" });
    assert.equal(again.code, E.InvalidRequest);
    assert.match(again.error, /has a seat/);
    const b = await connect(version);
    const joined = await b.ask("join", { name: "R" });
    assert.ok(joined.sessionId, "another user is seated");
  });
});
