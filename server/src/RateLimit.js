"use strict";
// Every client's message rate, held at the WebSocket for every room alike (the
// game rooms and the built-in lobby): a token bucket per connection that fills
// at the allowed rate up to the burst. A client that empties it is flooding: it
// is told why and cut off, and what it still has in flight is dropped, so the
// others play on.

const P = require("./protocol");

function attachRateLimit(wss, { messagesPerSecond, messageBurst }, log) {
  wss.on("connection", (ws, req) => {
    let tokens = messageBurst;
    let last = process.hrtime.bigint();
    ws.on("message", () => {
      if (ws.morvCut) return;
      const now = process.hrtime.bigint();
      tokens = Math.min(messageBurst, tokens + (Number(now - last) / 1e9) * messagesPerSecond);
      last = now;
      tokens -= 1;
      if (tokens >= 0) return;
      ws.morvCut = true;
      log.warn(
        `[RoomServer] Disconnected ${req.socket.remoteAddress}:${req.socket.remotePort}: ` +
          `more than ${messagesPerSecond} messages per second`
      );
      ws.close(P.CloseCode.FLOODING, "too many messages");
      // Time for the close to reach it, so that it learns why; no longer than that.
      setTimeout(() => ws.terminate(), 1000).unref();
    });
  });
}

module.exports = { attachRateLimit };
