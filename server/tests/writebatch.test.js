"use strict";
// A client's messages of one event-loop turn leave the server in one write, still
// as separate WebSocket messages, in order; and nothing is held past the turn.

const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { WebSocketServer, WebSocket } = require("ws");
const { batchWrites } = require("../src/WriteBatch");

/** A WebSocket server with batched writes; each connection's writes to its socket are counted. */
async function startCountingServer() {
  const wss = new WebSocketServer({ port: 0, host: "127.0.0.1" });
  batchWrites(wss);
  const connections = [];
  wss.on("connection", (ws) => {
    const counted = { ws, writes: 0 };
    const socket = ws._socket;
    for (const name of ["_write", "_writev"]) {
      const original = socket[name];
      socket[name] = function (...args) {
        counted.writes++;
        return original.apply(this, args);
      };
    }
    connections.push(counted);
  });
  await new Promise((resolve) => wss.once("listening", resolve));
  return { wss, connections, port: wss.address().port };
}

function connect(port) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}`);
  const received = [];
  const waiters = [];
  ws.on("message", (data) => {
    received.push(data.toString());
    for (const w of waiters.splice(0)) w();
  });
  ws.until = (n) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`only ${received.length} of ${n} messages came`)), 5000);
      const check = () => (received.length >= n ? (clearTimeout(timer), resolve()) : waiters.push(check));
      check();
    });
  ws.received = received;
  return new Promise((resolve) => ws.once("open", () => resolve(ws)));
}

const turnEnd = () => new Promise((resolve) => setImmediate(resolve));

describe("write batching", () => {
  let server;
  before(async () => (server = await startCountingServer()));
  after(async () => {
    for (const c of server.wss.clients) c.terminate();
    await new Promise((resolve) => server.wss.close(resolve));
  });

  it("sends one turn's messages in one write, each a message of its own", async () => {
    const client = await connect(server.port);
    await turnEnd();
    const [conn] = server.connections.slice(-1);
    const before = conn.writes;
    for (const text of ["one", "two", "three"]) conn.ws.send(text);
    await client.until(3);
    assert.deepEqual(client.received, ["one", "two", "three"]);
    assert.equal(conn.writes - before, 1, "the three messages went out in one write");
    client.close();
  });

  it("lets each turn's messages go at the end of that turn", async () => {
    const client = await connect(server.port);
    await turnEnd();
    const [conn] = server.connections.slice(-1);
    const before = conn.writes;
    conn.ws.send("first");
    conn.ws.send("second");
    await turnEnd();
    // Gone to the kernel already, without waiting for a later send.
    assert.equal(conn.writes - before, 1);
    conn.ws.send("third");
    await client.until(3);
    assert.deepEqual(client.received, ["first", "second", "third"]);
    assert.equal(conn.writes - before, 2);
    client.close();
  });

  it("keeps each connection's messages to that connection", async () => {
    const a = await connect(server.port);
    const b = await connect(server.port);
    await turnEnd();
    const [ca, cb] = server.connections.slice(-2);
    for (let i = 0; i < 4; i++) {
      ca.ws.send(`a${i}`);
      cb.ws.send(`b${i}`);
    }
    await Promise.all([a.until(4), b.until(4)]);
    assert.deepEqual(a.received, ["a0", "a1", "a2", "a3"]);
    assert.deepEqual(b.received, ["b0", "b1", "b2", "b3"]);
    a.close();
    b.close();
  });

  it("sends to a connection that closes in the turn without failing", async () => {
    const client = await connect(server.port);
    await turnEnd();
    const [conn] = server.connections.slice(-1);
    const closed = new Promise((resolve) => client.once("close", (code) => resolve(code)));
    conn.ws.send("last words");
    conn.ws.close(4000, "bye");
    conn.ws.send("after the close"); // ws reports it as an error to a callback; nothing throws here
    assert.equal(await closed, 4000);
    assert.deepEqual(client.received, ["last words"]);
  });
});
