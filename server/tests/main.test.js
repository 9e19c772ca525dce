"use strict";
// The server as a person starts it: its options, --help, one line for each
// connection and each room made, joined, left and closed, and one line for a
// port that is taken.

const { describe, it, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, spawnSync } = require("child_process");
const { readOptions } = require("../src/main");
const { Player, freshVersion } = require("./helpers");

const MAIN = path.join(__dirname, "..", "src", "main.js");

describe("main", () => {
  const started = [];
  after(() => {
    for (const child of started) child.kill("SIGTERM");
  });

  it("reads its options, in both spellings, and turns down bad ones with one line", () => {
    const good = [
      [[], { host: "127.0.0.1", port: 2567, quiet: false, limits: {} }],
      [["--port", "0", "--quiet"], { port: 0, quiet: true }],
      [["--port=2600", "--host=0.0.0.0"], { port: 2600, host: "0.0.0.0" }],
      [["--messages-per-second", "50", "--rooms-per-minute=5"], { limits: { messagesPerSecond: 50, roomsPerMinute: 5 } }],
      [["--redis", "redis://127.0.0.1:6379", "--public-address", "game.example:2567"], { redis: "redis://127.0.0.1:6379", publicAddress: "game.example:2567" }],
    ];
    for (const [argv, expected] of good) {
      const args = readOptions(argv);
      for (const [k, v] of Object.entries(expected)) assert.deepEqual(args[k], v, argv.join(" "));
    }
    const bad = [
      [["--bogus"], /Unknown option '--bogus'/],
      [["--port", "abc"], /--port must be a whole number/],
      [["--port", "70000"], /--port must be 0 to 65535/],
      [["--message-burst", "0"], /--message-burst must be above 0/],
      [["--redis", "localhost"], /--redis must be redis:\/\/HOST:PORT/],
      [["--port"], /argument missing/],
    ];
    for (const [argv, message] of bad) assert.throws(() => readOptions(argv), message, argv.join(" "));

    const help = spawnSync(process.execPath, [MAIN, "--help"], { encoding: "utf8" });
    assert.equal(help.status, 0);
    for (const option of ["--host", "--port", "--port-file", "--redis", "--max-message-bytes", "--messages-per-second", "--message-burst", "--quiet"])
      assert.ok(help.stdout.includes(option), `--help names ${option}`);
    const wrong = spawnSync(process.execPath, [MAIN, "--bogus"], { encoding: "utf8" });
    assert.equal(wrong.status, 2);
    assert.equal(wrong.stderr.trim().split("\n").length, 1);
  });

  it("logs one line for each connection and each room made, joined, left and closed; a taken port is one line", async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "morv-main-"));
    const portFile = path.join(dir, "port");
    const child = spawn(process.execPath, [MAIN, "--port", "0", "--port-file", portFile], { stdio: ["ignore", "pipe", "pipe"] });
    started.push(child);
    let out = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (out += d));
    while (!fs.existsSync(portFile)) await new Promise((r) => setTimeout(r, 50));
    const port = Number(fs.readFileSync(portFile, "utf8"));
    const server = { port };
    const version = freshVersion();
    const a = await Player.connect(server, version);
    await a.enter("create", { name: "Logged" });
    await a.leave();
    const waitFor = async (pattern) => {
      for (let i = 0; i < 100 && !pattern.test(out); i++) await new Promise((r) => setTimeout(r, 50));
      assert.match(out, pattern);
    };
    await waitFor(/Room Logged closed/);
    const lines = out.trim().split("\n");
    const count = (pattern) => lines.filter((l) => pattern.test(l)).length;
    assert.equal(count(new RegExp(`Connection from .*user ${a.userId}`)), 1);
    assert.equal(count(/Room Logged made/), 1);
    assert.equal(count(new RegExp(`User ${a.userId} joined room Logged`)), 1);
    assert.equal(count(new RegExp(`User ${a.userId} left room Logged`)), 1);
    assert.equal(count(/Room Logged closed/), 1);

    const taken = spawnSync(process.execPath, [MAIN, "--port", String(port)], { encoding: "utf8", timeout: 20000 });
    assert.equal(taken.status, 1);
    assert.deepEqual(taken.stderr.trim().split("\n"), [`room server: port ${port} on 127.0.0.1 is in use`]);
    fs.rmSync(dir, { recursive: true, force: true });
  });
});
