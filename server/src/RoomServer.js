"use strict";
// The game's room server: Colyseus with its WebSocket transport, the game room
// type, the built-in lobby room for room lists, the game's matchmaking routes
// and the limits every client is held to.

const http = require("http");
const { Server, LobbyRoom, updateLobby, matchMaker } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const { GameRoom } = require("./GameRoom");
const { Matchmaker, RoomRequestError } = require("./Matchmaker");
const { attachRateLimit } = require("./RateLimit");
const P = require("./protocol");

const DEFAULT_LIMITS = Object.freeze({
  /** Largest WebSocket message a client may send, in bytes; a bigger one ends its connection. */
  maxMessageBytes: 16 * 1024,
  /** Messages per second a client may keep up; a client above it is disconnected. */
  messagesPerSecond: 200,
  /** Messages a client may send at once above that rate. */
  messageBurst: 400,
  /** Largest matchmaking request body, in bytes. */
  maxRequestBytes: 64 * 1024,
});

const quietLog = { info() {}, warn() {}, error() {} };
const consoleLog = {
  info: (line) => console.log(line),
  warn: (line) => console.warn(line),
  error: (line) => console.error(line),
};

/**
 * A room server, not yet listening. options: {limits, log, quiet}.
 * Returns {server, matchmaker, listen(port, host) -> Promise<port>, close()}.
 */
function createRoomServer(options = {}) {
  const limits = { ...DEFAULT_LIMITS, ...(options.limits ?? {}) };
  const log = options.log ?? (options.quiet ? quietLog : consoleLog);
  const matchmaker = new Matchmaker({ log });

  const httpServer = http.createServer((req, res) => handleRequest(req, res, matchmaker, limits, log));
  const transport = new WebSocketTransport({ server: httpServer, maxPayload: limits.maxMessageBytes });
  attachRateLimit(transport.wss, limits, log);
  const server = new Server({ transport, greet: false, gracefullyShutdown: false });

  server.define(P.LOBBY_TYPE, LobbyRoom);
  server.define(P.ROOM_TYPE, GameRoom, { services: { matchmaker, log, updateLobby } }).enableRealtimeListing();

  return {
    server,
    matchmaker,
    limits,
    async listen(port = 0, host = "127.0.0.1") {
      await server.listen(port, host);
      return httpServer.address().port;
    },
    async close() {
      await server.gracefullyShutdown(false);
    },
  };
}

function handleRequest(req, res, matchmaker, limits, log) {
  const path = req.url.split("?")[0];
  const route = /^\/morv\/(connect|rooms\/(create|join|joinOrCreate|joinRandom))$/.exec(path);
  if (!route) return reply(res, 404, { error: "not found" });
  if (req.method !== "POST") return reply(res, 405, { error: "POST only" });

  const chunks = [];
  let size = 0;
  let refused = false;
  req.on("data", (chunk) => {
    size += chunk.length;
    if (size > limits.maxRequestBytes && !refused) {
      refused = true;
      reply(res, 413, { code: P.RoomErrorCode.InvalidRequest, error: "request too large" });
      req.destroy();
    } else if (!refused) {
      chunks.push(chunk);
    }
  });
  req.on("end", async () => {
    if (refused) return;
    let body;
    try {
      body = JSON.parse(Buffer.concat(chunks).toString("utf8"));
    } catch {
      return reply(res, 400, { code: P.RoomErrorCode.InvalidRequest, error: "the body is not JSON" });
    }
    try {
      if (route[1] === "connect") return reply(res, 200, matchmaker.connect(body));
      const reservation = await matchmaker.request(route[2], body);
      reply(res, 200, reservation);
    } catch (e) {
      if (e instanceof RoomRequestError) return reply(res, 200, { code: e.code, error: e.message });
      log.error(`[RoomServer] Matchmaking ${route[1]} failed: ${e?.stack ?? e}`);
      reply(res, 500, { code: P.RoomErrorCode.InvalidRequest, error: "the server failed" });
    }
  });
}

function reply(res, status, body) {
  if (res.headersSent) return;
  res.writeHead(status, { "Content-Type": "application/json" });
  res.end(JSON.stringify(body));
}

module.exports = { createRoomServer, DEFAULT_LIMITS, matchMaker };
