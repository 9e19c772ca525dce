#!/usr/bin/env node
"use strict";
// How many room messages a service carries with its rooms spread over one, two
// and three processes sharing Redis: rooms of six members, each member streaming
// its object's state to the other five at a fixed rate, as a match does. Prints
// the messages delivered per second in total for each process count.
//
//   node server/bench/throughput.js [--processes 1,2,3] [--rooms 40] [--rate 30] [--seconds 5] [--workers 4]
//
// The members run in worker processes of their own, so that the clients are not
// what is measured; every connection stays on this machine's loopback address.
// Goal: one process delivers at least 100,000 messages a second (for instance
// --processes 1 --rooms 20 --rate 200 offers 120,000).

const fs = require("fs");
const os = require("os");
const path = require("path");
const { fork } = require("child_process");
const { parseArgs } = require("util");

const MEMBERS = 6;

async function runWorker() {
  const { Client } = require("colyseus.js");
  const { VIEW_ID_RANGE } = require("../src/protocol");
  const post = async (port, route, body) => (await fetch(`http://127.0.0.1:${port}${route}`, { method: "POST", body: JSON.stringify(body) })).json();
  const job = await new Promise((resolve) => process.once("message", resolve));
  const { ports, rooms, rate, version, first } = job;
  let received = 0;
  let counting = false;
  const members = [];
  for (let r = 0; r < rooms; r++) {
    const name = `Bench${first + r}`;
    for (let m = 0; m < MEMBERS; m++) {
      // Members of one room come through different processes, as players would.
      const port = ports[(first + r + m) % ports.length];
      const { ticket } = await post(port, "/morv/connect", { gameVersion: version });
      const seat = await post(port, `/morv/rooms/${m === 0 ? "create" : "join"}`, { ticket, name, options: { maxPlayers: MEMBERS }, member: { name: "b" } });
      if (!seat.sessionId) throw new Error(`no seat: ${JSON.stringify(seat)}`);
      const room = await new Client(`ws://127.0.0.1:${port}`).consumeSeatReservation(seat);
      const joined = await new Promise((resolve) => {
        room.onMessage("*", (type, message) => {
          if (type === "joinedRoom") resolve(message);
          else if (type === "stream" && counting) received++;
        });
      });
      const viewId = joined.actor * VIEW_ID_RANGE + 1;
      room.send("instantiate", { viewId, template: "Bench/Member", position: [0, 0, 0], rotation: [0, 0, 0, 1] });
      members.push({ room, viewId });
    }
  }
  process.send({ ready: true });
  await new Promise((resolve) => process.once("message", resolve));
  let tick = 0;
  const timer = setInterval(() => {
    tick++;
    for (const m of members) m.room.send("stream", { viewId: m.viewId, values: [tick, 0.5, 0.25] });
  }, 1000 / rate);
  await new Promise((r) => setTimeout(r, 1000)); // warm up
  counting = true;
  const started = Date.now();
  await new Promise((r) => setTimeout(r, job.seconds * 1000));
  counting = false;
  const seconds = (Date.now() - started) / 1000;
  clearInterval(timer);
  process.send({ received, seconds, sent: members.length * rate });
  for (const m of members) m.room.leave().catch(() => {});
  setTimeout(() => process.exit(0), 500);
}

async function measure(processes, { rooms, rate, seconds, workers }) {
  const { startService, stopService } = require("../scripts/fixture");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "morv-bench-"));
  try {
    const service = await startService(dir, { processes, args: ["--quiet", "--messages-per-second", "1000", "--message-burst", "2000"] });
    const version = `bench-${process.pid}-${processes}`;
    const children = [];
    const share = Math.ceil(rooms / workers);
    for (let first = 0; first < rooms; first += share) {
      const child = fork(__filename, ["--worker"], { stdio: ["ignore", "inherit", "inherit", "ipc"] });
      children.push(child);
      child.send({ ports: service.ports, rooms: Math.min(share, rooms - first), rate, version, first, seconds });
    }
    const next = (child) =>
      new Promise((resolve, reject) => {
        child.once("message", resolve);
        child.once("exit", (code) => reject(new Error(`a worker stopped (${code})`)));
      });
    await Promise.all(children.map(next));
    const results = await Promise.all(children.map((c) => (c.send({ go: true }), next(c))));
    const delivered = results.reduce((sum, r) => sum + r.received / r.seconds, 0);
    const offered = results.reduce((sum, r) => sum + r.sent, 0) * (MEMBERS - 1);
    for (const c of children) c.removeAllListeners("exit");
    await Promise.all(children.map((c) => new Promise((r) => (c.exitCode !== null ? r() : c.once("exit", r)))));
    return { delivered, offered };
  } finally {
    await stopService(dir);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const { values } = parseArgs({
    options: {
      processes: { type: "string", default: "1,2,3" },
      rooms: { type: "string", default: "40" },
      rate: { type: "string", default: "30" },
      seconds: { type: "string", default: "5" },
      workers: { type: "string", default: "4" },
      worker: { type: "boolean" },
    },
  });
  if (values.worker) return runWorker();
  const settings = { rooms: Number(values.rooms), rate: Number(values.rate), seconds: Number(values.seconds), workers: Number(values.workers) };
  console.log(`rooms of ${MEMBERS}: ${settings.rooms}; each member streams ${settings.rate} updates a second to the other ${MEMBERS - 1}`);
  for (const n of values.processes.split(",").map(Number)) {
    const { delivered, offered } = await measure(n, settings);
    console.log(`${n} process${n > 1 ? "es" : ""}: ${Math.round(delivered)} messages/s delivered of ${offered} offered (${Math.round(delivered / n)} per process)`);
  }
}

main().catch((e) => {
  console.error(e?.stack ?? e);
  process.exit(1);
});
