#!/usr/bin/env node
"use strict";
// Starts the room server.
//   node src/main.js [--host 127.0.0.1] [--port 2567] [--port-file PATH]
//                    [--max-message-bytes N] [--messages-per-second N] [--message-burst N]
//                    [--parent-pid PID] [--quiet]
// Port 0 takes a free port; --port-file receives the port once the server listens
// (written whole, so a reader never sees half of it). SIGTERM and SIGINT stop it,
// and so does the end of the --parent-pid process (a test that started it).

const fs = require("fs");
const path = require("path");
const { createRoomServer } = require("./RoomServer");

function parseArgs(argv) {
  const args = { host: "127.0.0.1", port: 2567, portFile: null, parentPid: 0, quiet: false, limits: {} };
  const numbers = { "--max-message-bytes": "maxMessageBytes", "--messages-per-second": "messagesPerSecond", "--message-burst": "messageBurst" };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
      return argv[++i];
    };
    if (arg === "--host") args.host = next();
    else if (arg === "--port") args.port = Number(next());
    else if (arg === "--port-file") args.portFile = next();
    else if (arg === "--parent-pid") args.parentPid = Number(next());
    else if (arg === "--quiet") args.quiet = true;
    else if (numbers[arg]) args.limits[numbers[arg]] = Number(next());
    else throw new Error(`unknown option ${arg}`);
  }
  if (!Number.isInteger(args.port) || args.port < 0 || args.port > 65535) throw new Error("--port must be 0 to 65535");
  for (const [k, v] of Object.entries(args.limits)) if (!(v > 0)) throw new Error(`${k} must be above 0`);
  return args;
}

async function main() {
  let args;
  try {
    args = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`room server: ${e.message}`);
    process.exit(2);
  }
  const room = createRoomServer({ limits: args.limits, quiet: args.quiet });
  const port = await room.listen(args.port, args.host);
  if (args.portFile) {
    const temp = path.join(path.dirname(args.portFile), `.${path.basename(args.portFile)}.${process.pid}`);
    fs.writeFileSync(temp, `${port}\n`);
    fs.renameSync(temp, args.portFile);
  }
  console.log(`room server listening on ${args.host}:${port}`);
  let stopping = false;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    await room.close();
    process.exit(0);
  };
  process.on("SIGTERM", stop);
  process.on("SIGINT", stop);
  // A promise that failed unseen is logged, not the end of every room on the server.
  process.on("unhandledRejection", (e) => console.error(`room server: unhandled rejection: ${e?.stack ?? e}`));
  if (args.parentPid > 0) {
    setInterval(() => {
      try {
        process.kill(args.parentPid, 0);
      } catch {
        stop();
      }
    }, 500).unref();
  }
}

main().catch((e) => {
  console.error(`room server: ${e?.stack ?? e}`);
  process.exit(1);
});
