#!/usr/bin/env node
"use strict";
// Starts and stops a room service for a test run (the CTest fixtures of the
// network backend's tests, and the server's own tests of several processes).
//   node scripts/fixture.js start STATE_DIR [--processes N] [-- SERVER OPTIONS...]
//        one server on a free loopback port (STATE_DIR/port names it); with N > 1,
//        a Redis server and N processes sharing it, each on a free port
//        (STATE_DIR/ports names them, one a line; STATE_DIR/port the first)
//   node scripts/fixture.js stop STATE_DIR    stops all of it
// The logs are STATE_DIR/server.log (server-2.log, ... for the others) and STATE_DIR/redis.log.
// Every test comes from this machine's one address, so the per-address limits are set out of the way.

const fs = require("fs");
const net = require("net");
const path = require("path");
const { spawn, spawnSync } = require("child_process");

const SERVER_DIR = path.join(__dirname, "..");
const ROOMY = ["--requests-per-second", "100000", "--rooms-per-minute", "100000", "--rooms-per-address", "100000"];

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/** A port free on the loopback address just now. */
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function answers(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

/** Whether Debian's redis-server is installed. */
function hasRedis() {
  return spawnSync("redis-server", ["--version"], { stdio: "ignore" }).status === 0;
}

async function startRedis(stateDir) {
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const log = fs.openSync(path.join(stateDir, "redis.log"), "w");
    const child = spawn(
      "redis-server",
      ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no", "--dir", stateDir],
      { detached: true, stdio: ["ignore", log, log] }
    );
    child.unref();
    for (let i = 0; i < 200 && alive(child.pid); i++) {
      if (await answers(port)) return { pid: child.pid, port };
      await sleep(25);
    }
    if (alive(child.pid)) process.kill(child.pid, "SIGKILL");
  }
  throw new Error(`Redis did not start; see ${path.join(stateDir, "redis.log")}`);
}

/** One room-server process; resolves with {pid, port} once it listens. */
async function startProcess(stateDir, index, args) {
  const portFile = path.join(stateDir, index === 0 ? "port" : `port-${index + 1}`);
  fs.rmSync(portFile, { force: true });
  const log = fs.openSync(path.join(stateDir, index === 0 ? "server.log" : `server-${index + 1}.log`), "w");
  const child = spawn(process.execPath, [path.join(SERVER_DIR, "src", "main.js"), "--port", "0", "--port-file", portFile, ...ROOMY, ...args], {
    detached: true,
    stdio: ["ignore", log, log],
  });
  child.unref();
  for (let i = 0; i < 600; i++) {
    if (fs.existsSync(portFile)) return { pid: child.pid, port: Number(fs.readFileSync(portFile, "utf8")) };
    if (!alive(child.pid)) break;
    await sleep(50);
  }
  if (alive(child.pid)) process.kill(child.pid, "SIGKILL");
  throw new Error(`room server did not start; see its log in ${stateDir}`);
}

/**
 * Starts the service: {ports, pids (the servers'), redisPid, redisPort}.
 * options: {processes (default 1), args (more server options)}.
 */
async function startService(stateDir, { processes = 1, args = [] } = {}) {
  await stopService(stateDir); // one left from a run that was cut short
  fs.mkdirSync(stateDir, { recursive: true });
  if (!fs.existsSync(path.join(SERVER_DIR, "node_modules")))
    throw new Error("room server packages missing: run scripts/install-deps.sh (npm ci in server/)");
  const service = { ports: [], pids: [], redisPid: 0, redisPort: 0 };
  const pidFile = path.join(stateDir, "pid");
  const record = () => fs.writeFileSync(pidFile, [service.redisPid, ...service.pids].filter((p) => p > 0).join("\n"));
  try {
    const shared = [];
    if (processes > 1) {
      if (!hasRedis()) throw new Error("redis-server is missing: run scripts/install-deps.sh");
      const redis = await startRedis(stateDir);
      service.redisPid = redis.pid;
      service.redisPort = redis.port;
      record();
      shared.push("--redis", `redis://127.0.0.1:${redis.port}`);
    }
    for (let i = 0; i < processes; i++) {
      const started = await startProcess(stateDir, i, [...shared, ...args]);
      service.pids.push(started.pid);
      service.ports.push(started.port);
      record();
    }
  } catch (e) {
    await stopService(stateDir);
    throw e;
  }
  fs.writeFileSync(path.join(stateDir, "ports"), service.ports.join("\n") + "\n");
  return service;
}

async function stopPid(pid) {
  if (!(pid > 0) || !alive(pid)) return;
  process.kill(pid, "SIGTERM");
  for (let i = 0; i < 100 && alive(pid); i++) await sleep(50);
  if (alive(pid)) process.kill(pid, "SIGKILL");
}

async function stopService(stateDir) {
  const pidFile = path.join(stateDir, "pid");
  let pids = [];
  try {
    pids = fs.readFileSync(pidFile, "utf8").split("\n").map(Number).filter((p) => p > 0);
  } catch {
    return;
  }
  // The servers first, then the Redis they share.
  await Promise.all(pids.slice(1).map(stopPid));
  await stopPid(pids[0]);
  for (const name of fs.readdirSync(stateDir)) if (name === "pid" || name === "ports" || name.startsWith("port")) fs.rmSync(path.join(stateDir, name), { force: true });
}

module.exports = { startService, stopService, hasRedis, freePort };

if (require.main === module) {
  const [command, stateDir, ...rest] = process.argv.slice(2);
  const n = rest[0] === "--processes" ? Number(rest[1]) : 1;
  // After "--": options for every server process.
  const args = rest.includes("--") ? rest.slice(rest.indexOf("--") + 1) : [];
  if (!["start", "stop"].includes(command) || !stateDir || !(n >= 1)) {
    console.error("usage: fixture.js start|stop STATE_DIR [--processes N]");
    process.exit(2);
  }
  (command === "start"
    ? startService(stateDir, { processes: n, args }).then((s) =>
        console.log(`room server${n > 1 ? `s ${s.pids.join(", ")} with Redis on ${s.redisPort}` : ` ${s.pids[0]}`} listening on 127.0.0.1:${s.ports.join(", ")}`)
      )
    : stopService(stateDir)
  ).catch((e) => {
    console.error(e.message ?? e);
    process.exit(1);
  });
}
