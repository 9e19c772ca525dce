#!/usr/bin/env node
"use strict";
// Starts and stops a room server for a test run (the CTest fixture of the
// network backend's tests).
//   node scripts/fixture.js start STATE_DIR   a server on a free loopback port; STATE_DIR/port names it
//   node scripts/fixture.js stop STATE_DIR    stops it
// The server's log is STATE_DIR/server.log.

const fs = require("fs");
const path = require("path");
const { spawn } = require("child_process");

const [command, stateDir] = process.argv.slice(2);
if (!["start", "stop"].includes(command) || !stateDir) {
  console.error("usage: fixture.js start|stop STATE_DIR");
  process.exit(2);
}
const pidFile = path.join(stateDir, "pid");
const portFile = path.join(stateDir, "port");

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function stop() {
  let pid = 0;
  try {
    pid = Number(fs.readFileSync(pidFile, "utf8"));
  } catch {
    return;
  }
  if (pid > 0 && alive(pid)) {
    process.kill(pid, "SIGTERM");
    for (let i = 0; i < 100 && alive(pid); i++) await sleep(50);
    if (alive(pid)) process.kill(pid, "SIGKILL");
  }
  fs.rmSync(pidFile, { force: true });
  fs.rmSync(portFile, { force: true });
}

async function start() {
  await stop(); // one left from a run that was cut short
  fs.mkdirSync(stateDir, { recursive: true });
  const serverDir = path.join(__dirname, "..");
  if (!fs.existsSync(path.join(serverDir, "node_modules"))) {
    console.error("room server packages missing: run scripts/install-deps.sh (npm ci in server/)");
    process.exit(1);
  }
  const log = fs.openSync(path.join(stateDir, "server.log"), "w");
  const child = spawn(process.execPath, [path.join(serverDir, "src", "main.js"), "--port", "0", "--port-file", portFile], {
    detached: true,
    stdio: ["ignore", log, log],
  });
  fs.writeFileSync(pidFile, String(child.pid));
  child.unref();
  for (let i = 0; i < 600; i++) {
    if (fs.existsSync(portFile)) {
      console.log(`room server ${child.pid} listening on 127.0.0.1:${fs.readFileSync(portFile, "utf8").trim()}`);
      process.exit(0);
    }
    if (!alive(child.pid)) break;
    await sleep(50);
  }
  console.error(`room server did not start; see ${path.join(stateDir, "server.log")}`);
  await stop();
  process.exit(1);
}

(command === "start" ? start() : stop()).catch((e) => {
  console.error(e);
  process.exit(1);
});
