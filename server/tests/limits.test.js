"use strict";
// The limits every client is held to: a client that floods or sends an
// oversized message is disconnected and the others play on.

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { startServer, post, roomOf } = require("./helpers");
const { CloseCode, VIEW_ID_RANGE } = require("../src/protocol");

const LIMITS = { maxMessageBytes: 2048, messagesPerSecond: 50, messageBurst: 100, maxRequestBytes: 4096 };

describe("limits", () => {
  let server;
  before(async () => (server = await startServer(LIMITS)));
  after(async () => server.close());

  const call = (n) => ({ viewId: VIEW_ID_RANGE + 1, method: "RPC_Probe", target: 1, params: [n] });

  it("disconnects a flooding client and the others play on", async () => {
    const [flooder, a, b] = await roomOf(server, 3);
    flooder.send("instantiate", { viewId: VIEW_ID_RANGE + 1, template: "Test/Probe", position: [0, 0, 0], rotation: [0, 0, 0, 1] });
    for (let i = 0; i < 500; i++) flooder.send("rpc", call(i));
    await flooder.next("(left)");
    assert.equal(flooder.closeCode, CloseCode.FLOODING);
    const left = (await a.next("memberLeft")).message;
    assert.equal(left.actor, 1);
    // The burst and what the rate refilled while it came in; far from all of it.
    assert.ok(a.all("rpc").length < 250, `the flood was cut short, yet ${a.all("rpc").length} calls got through`);

    a.send("raiseEvent", { code: 1, content: "still here", group: 0 });
    assert.equal((await b.next("event")).message.content, "still here");
    await a.leave();
    await b.leave();
  });

  it("lets a client keep up its rate", async () => {
    const [a, b] = await roomOf(server, 2);
    a.send("instantiate", { viewId: VIEW_ID_RANGE + 1, template: "Test/Probe", position: [0, 0, 0], rotation: [0, 0, 0, 1] });
    // Twice the burst, spread over more than the time the rate allows for it.
    for (let i = 0; i < 2 * LIMITS.messageBurst; i++) {
      a.send("rpc", call(i));
      if (i % 20 === 19) await new Promise((r) => setTimeout(r, 450));
    }
    await a.settle();
    assert.equal(a.closeCode, null);
    await b.settle();
    assert.equal(b.all("rpc").length, 2 * LIMITS.messageBurst);
    await a.leave();
    await b.leave();
  });

  it("disconnects a client that sends a message over the size limit", async () => {
    const [a, b] = await roomOf(server, 2);
    a.send("raiseEvent", { code: 1, content: "x".repeat(LIMITS.maxMessageBytes), group: 0 });
    await a.next("(left)");
    assert.equal(a.closeCode, 1009);
    assert.equal((await b.next("memberLeft")).message.actor, 1);
    assert.deepEqual(b.all("event"), []);
    await b.leave();
  });

  it("turns down a matchmaking request over the size limit", async () => {
    const answer = await post(server.port, "/morv/connect", { gameVersion: "x".repeat(LIMITS.maxRequestBytes) });
    assert.equal(answer.status, 413);
  });
});
