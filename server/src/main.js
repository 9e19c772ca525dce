#!/usr/bin/env node
"use strict";
// Starts the room server; `node src/main.js --help` lists the options.

const fs = require("fs");
const path = require("path");
const { parseArgs } = require("util");

const HELP = `Usage: node server/src/main.js [options]

The game's room server. Alone it needs nothing else; with --redis it is one of
several processes that share the rooms (each gives clients the address of the
process that holds their room).

Options:
  --host HOST                 address to listen on (default 127.0.0.1)
  --port PORT                 port to listen on; 0 takes a free one (default 2567)
  --port-file PATH            write the port there once listening
  --redis redis://HOST:PORT   share the rooms with the other processes on that Redis
  --public-address HOST:PORT  where clients reach this process (with --redis;
                              default: the host and port it listens on)
  --max-message-bytes N       largest WebSocket message a client may send (default 16384)
  --messages-per-second N     messages per second a client may keep up (default 200)
  --message-burst N           messages a client may send at once above that (default 400)
  --requests-per-second N     matchmaking requests per second from one address (default 20)
  --rooms-per-minute N        rooms one address may make per minute (default 30)
  --rooms-per-address N       rooms made from one address that may stand at once (default 30)
  --ticket-seconds N          how long a connection's ticket waits for its use (default 600)
  --parent-pid PID            stop when that process ends (a test that started it)
  --quiet                     log only warnings and errors
  --help                      this text

SIGTERM and SIGINT stop it.`;

const NUMBERS = {
  "max-message-bytes": "maxMessageBytes",
  "messages-per-second": "messagesPerSecond",
  "message-burst": "messageBurst",
  "requests-per-second": "requestsPerSecond",
  "rooms-per-minute": "roomsPerMinute",
  "rooms-per-address": "roomsPerAddress",
  "ticket-seconds": "ticketSeconds",
};

/** The options, or an Error whose message is the one line to print. */
function readOptions(argv) {
  const strings = ["host", "port", "port-file", "redis", "public-address", "parent-pid", ...Object.keys(NUMBERS)];
  const options = Object.fromEntries(strings.map((name) => [name, { type: "string" }]));
  options.quiet = { type: "boolean" };
  options.help = { type: "boolean" };
  let values;
  try {
    ({ values } = parseArgs({ args: argv, options, strict: true, allowPositionals: false }));
  } catch (e) {
    throw new Error(e.message.split("\n")[0]);
  }
  const args = { help: !!values.help, host: values.host ?? "127.0.0.1", port: 2567, portFile: values["port-file"] ?? null, quiet: !!values.quiet };
  if (values.port !== undefined) args.port = wholeNumber(values.port, "--port");
  if (args.port > 65535) throw new Error("--port must be 0 to 65535");
  args.parentPid = values["parent-pid"] !== undefined ? wholeNumber(values["parent-pid"], "--parent-pid") : 0;
  args.limits = {};
  for (const [name, key] of Object.entries(NUMBERS)) {
    if (values[name] === undefined) continue;
    const n = wholeNumber(values[name], `--${name}`);
    if (n <= 0) throw new Error(`--${name} must be above 0`);
    args.limits[key] = n;
  }
  args.redis = values.redis ?? null;
  if (args.redis !== null && !/^rediss?:\/\/[^\s/]+(:\d+)?(\/\d*)?$/.test(args.redis)) throw new Error("--redis must be redis://HOST:PORT");
  args.publicAddress = values["public-address"] ?? null;
  if (args.publicAddress !== null && !/^(\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9.-]+):\d{1,5}$/.test(args.publicAddress))
    throw new Error("--public-address must be HOST:PORT");
  return args;
}

function wholeNumber(text, option) {
  if (!/^\d+$/.test(text)) throw new Error(`${option} must be a whole number, not "${text}"`);
  return Number(text);
}

async function main() {
  let args;
  try {
    args = readOptions(process.argv.slice(2));
  } catch (e) {
    console.error(`room server: ${e.message} (see --help)`);
    process.exit(2);
  }
  if (args.help) {
    console.log(HELP);
    return;
  }
  // Loaded only now, so that --help and a bad option answer at once.
  const { createRoomServer } = require("./RoomServer");
  const room = createRoomServer({ limits: args.limits, quiet: args.quiet, redis: args.redis, publicAddress: args.publicAddress });
  let port;
  try {
    port = await room.listen(args.port, args.host);
  } catch (e) {
    if (e?.code === "EADDRINUSE") console.error(`room server: port ${args.port} on ${args.host} is in use`);
    else if (e?.code === "EADDRNOTAVAIL") console.error(`room server: ${args.host} is not an address of this machine`);
    else if (e?.code === "EACCES") console.error(`room server: no permission to listen on port ${args.port}`);
    else if (e?.code === "REDIS_UNREACHABLE") console.error(`room server: ${e.message}`);
    else console.error(`room server: could not listen on ${args.host}:${args.port}: ${e?.message ?? e}`);
    process.exit(1);
  }
  if (args.portFile) {
    const temp = path.join(path.dirname(args.portFile), `.${path.basename(args.portFile)}.${process.pid}`);
    fs.writeFileSync(temp, `${port}\n`);
    fs.renameSync(temp, args.portFile);
  }
  console.log(`room server listening on ${args.host}:${port}${args.redis ? ` with the rooms of ${args.redis}` : ""}`);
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

if (require.main === module)
  main().catch((e) => {
    console.error(`room server: ${e?.message ?? e}`);
    process.exit(1);
  });

module.exports = { readOptions, HELP };
