"use strict";
// The game's room server: Colyseus with its WebSocket transport, the game room
// type, a lobby room per process for room lists, the game's matchmaking routes
// and the limits every client is held to. Alone it keeps everything in memory;
// given Redis it is one of several processes that share the rooms' listing,
// matchmaking, seats and the server-side rules (Colyseus's Redis presence and
// driver), and each sends clients to the process that holds their room.

const http = require("http");
const { Server, updateLobby, matchMaker } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const { GameRoom } = require("./GameRoom");
const { GameLobby } = require("./GameLobby");
const { Matchmaker, RoomRequestError, DEFAULT_RULES } = require("./Matchmaker");
const { attachRateLimit } = require("./RateLimit");
const { batchWrites } = require("./WriteBatch");
const { LocalState, PresenceState } = require("./SharedState");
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
  /** Matchmaking requests one address may make per second. */
  requestsPerSecond: 20,
  ...DEFAULT_RULES,
});

/** How often a process of a shared service looks for processes that died, in seconds. */
const SWEEP_SECONDS = 2;

const quietLog = { info() {}, warn() {}, error() {} };
const consoleLog = {
  info: (line) => console.log(line),
  warn: (line) => console.warn(line),
  error: (line) => console.error(line),
};

/**
 * A room server, not yet listening. options: {limits, log, quiet, redis, publicAddress}.
 * redis: "redis://HOST:PORT" to share the rooms with the other processes there.
 * publicAddress: "HOST:PORT" where clients reach this process (with redis; by
 * default the address it listens on).
 * Returns {server, matchmaker, limits, listen(port, host) -> Promise<port>, close()}.
 */
function createRoomServer(options = {}) {
  const limits = { ...DEFAULT_LIMITS, ...(options.limits ?? {}) };
  const log = options.log ?? (options.quiet ? quietLog : consoleLog);

  let presence;
  let driver;
  let state;
  if (options.redis) {
    const { RedisPresence } = require("@colyseus/redis-presence");
    const { RedisDriver } = require("@colyseus/redis-driver");
    presence = new RedisPresence(redisOptions(options.redis));
    driver = new RedisDriver(redisOptions(options.redis));
    state = new PresenceState(presence);
    // A Redis that goes away is said once in a while, not on every reconnection attempt.
    let lastSaid = 0;
    for (const client of [presence.pub, presence.sub, driver._client])
      client?.on("error", (e) => {
        if (Date.now() - lastSaid < 10000) return;
        lastSaid = Date.now();
        log.error(`[RoomServer] Redis at ${options.redis}: ${e?.message ?? e}`);
      });
  } else {
    state = new LocalState();
  }
  const rules = { ticketSeconds: limits.ticketSeconds, roomsPerMinute: limits.roomsPerMinute, roomsPerAddress: limits.roomsPerAddress };
  const matchmaker = new Matchmaker({ log, state, rules });
  const services = { log, state, updateLobby, publicAddress: null };
  const lobby = new LocalLobby(services, log);

  const httpServer = http.createServer();
  const transport = new WebSocketTransport({ server: httpServer, maxPayload: limits.maxMessageBytes });
  attachRateLimit(transport.wss, limits, log);
  batchWrites(transport.wss);
  // The HTTP server's errors reach the WebSocket server too; listen() reports them, once, to its caller.
  transport.wss.removeAllListeners("error");
  transport.wss.on("error", (e) => {
    if (httpServer.listening) log.error(`[RoomServer] WebSocket server error: ${e?.message ?? e}`);
  });
  const server = new Server({
    transport,
    presence,
    driver,
    greet: false,
    gracefullyShutdown: false,
    selectProcessIdToCreateRoom: options.redis ? () => nextProcess(state) : undefined,
  });
  // Every HTTP request goes through the game's routes: Colyseus's own matchmaking routes
  // would let any client make rooms of any type (lobbies included) without a limit.
  httpServer.removeAllListeners("request");
  httpServer.on("request", (req, res) => handleRequest(req, res, { matchmaker, lobby, limits, log, state }));

  server.define(P.LOBBY_TYPE, GameLobby, { services });
  server.define(P.ROOM_TYPE, GameRoom, { services }).enableRealtimeListing();

  let sweeper = null;
  return {
    server,
    matchmaker,
    limits,
    async listen(port = 0, host = "127.0.0.1") {
      if (options.redis) {
        const answered = await Promise.race([presence.pub.ping().then(() => true, () => false), new Promise((r) => setTimeout(() => r(false), 10000))]);
        if (!answered) throw Object.assign(new Error(`cannot reach Redis at ${options.redis}`), { code: "REDIS_UNREACHABLE" });
      }
      await server.listen(port, host);
      const bound = httpServer.address().port;
      if (options.redis) {
        services.publicAddress = options.publicAddress ?? `${host.includes(":") ? `[${host}]` : host}:${bound}`;
        sweeper = setInterval(() => sweepDeadProcesses(log), SWEEP_SECONDS * 1000);
        sweeper.unref();
      }
      return bound;
    },
    async close() {
      clearInterval(sweeper);
      state.close();
      await server.gracefullyShutdown(false);
    },
  };
}

/** ioredis options for "redis://[:password@]host:port[/db]". */
function redisOptions(url) {
  const u = new URL(url);
  return {
    host: u.hostname.replace(/^\[|\]$/g, ""),
    port: Number(u.port || 6379),
    ...(u.password ? { password: decodeURIComponent(u.password) } : {}),
    ...(u.pathname.length > 1 ? { db: Number(u.pathname.slice(1)) } : {}),
    ...(u.protocol === "rediss:" ? { tls: {} } : {}),
    maxRetriesPerRequest: 3,
  };
}

/** The lobby of this process, made when the first client asks for it. */
class LocalLobby {
  constructor(services, log) {
    this.services = services;
    this.log = log;
    this.listing = null;
    this.making = null;
  }
  async seat(options) {
    if (!this.listing || !matchMaker.getLocalRoomById(this.listing.roomId)) {
      this.making ??= matchMaker.handleCreateRoom(P.LOBBY_TYPE, {}).finally(() => (this.making = null));
      this.listing = await this.making;
    }
    const filter = P.field(options, "filter");
    return matchMaker.reserveSeatFor(this.listing, P.isObject(filter) ? { filter } : {});
  }
}

/**
 * The process a new room goes to: each in turn. (Colyseus's own choice, the
 * process with the fewest rooms, reads counts that are written a second late,
 * so a burst of new rooms would all land on one process.)
 */
async function nextProcess(state) {
  const processes = (await matchMaker.stats.fetchAll()).map((s) => s.processId).sort();
  if (processes.length === 0) return matchMaker.processId;
  return processes[(await state.next("placement")) % processes.length];
}

/** Rooms of processes that died leave the listing and every lobby's list. */
async function sweepDeadProcesses(log) {
  try {
    const presence = matchMaker.presence;
    const live = new Set((await presence.channels("p:*")).map((channel) => channel.slice(2)));
    const known = new Set(Object.keys((await presence.hgetall("roomcount")) ?? {}));
    const rooms = await matchMaker.query({});
    for (const listing of rooms) if (listing.processId) known.add(listing.processId);
    for (const processId of known) {
      if (processId === matchMaker.processId || live.has(processId)) continue;
      if (await matchMaker.healthCheckProcessId(processId)) continue;
      const gone = rooms.filter((listing) => listing.processId === processId);
      await matchMaker.driver.cleanup(processId);
      await presence.hdel("roomcount", processId);
      for (const listing of gone) await presence.publish("$lobby", `${listing.roomId},1`);
      log.info(`[RoomServer] Process ${processId} is gone; ${gone.length} of its rooms left the listing`);
    }
  } catch (e) {
    log.error(`[RoomServer] Looking for processes that died failed: ${e?.message ?? e}`);
  }
}

function handleRequest(req, res, { matchmaker, lobby, limits, log, state }) {
  const path = req.url.split("?")[0];
  const route = /^\/morv\/(connect|rooms\/(create|join|joinOrCreate|joinRandom))$/.exec(path);
  const lobbyRoute = path === `/matchmake/joinOrCreate/${P.LOBBY_TYPE}`;
  if (!route && !lobbyRoute) {
    if (path.startsWith("/matchmake/")) return reply(res, 200, { code: 4210, error: "rooms are made through the game's matchmaking only" });
    return reply(res, 404, { error: "not found" });
  }
  if (req.method !== "POST") return reply(res, 405, { error: "POST only" });
  const address = req.socket.remoteAddress ?? "unknown";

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
    try {
      const second = Math.floor(Date.now() / 1000);
      if ((await state.count(`requests:${address}:${second}`, 2)) > limits.requestsPerSecond) {
        log.warn(`[RoomServer] Turned down a request from ${address}: more than ${limits.requestsPerSecond} a second`);
        return reply(res, 429, { code: P.RoomErrorCode.InvalidRequest, error: "too many requests" });
      }
    } catch (e) {
      log.error(`[RoomServer] Request count failed: ${e?.message ?? e}`);
      return reply(res, 503, { code: P.RoomErrorCode.NotReady, error: "the server is not ready" });
    }
    let body;
    try {
      body = JSON.parse(Buffer.concat(chunks).toString("utf8"));
    } catch {
      return reply(res, 400, { code: P.RoomErrorCode.InvalidRequest, error: "the body is not JSON" });
    }
    try {
      if (lobbyRoute) return reply(res, 200, await lobby.seat(body));
      if (route[1] === "connect") return reply(res, 200, await matchmaker.connect(body, address));
      reply(res, 200, await matchmaker.request(route[2], body, address));
    } catch (e) {
      if (e instanceof RoomRequestError) return reply(res, 200, { code: e.code, error: e.message, ...(e.ticket ? { ticket: e.ticket } : {}) });
      log.error(`[RoomServer] Matchmaking ${path} failed: ${e?.stack ?? e}`);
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
