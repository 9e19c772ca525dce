"use strict";
// A client's frames of one event-loop turn leave in one write. The first send
// to a connection in a turn corks its socket; once the turn's I/O callbacks have
// run (setImmediate: every message read in this turn, from every client, has
// been handled by then) every corked socket is uncorked, and Node hands each
// socket's queued frames to the kernel in one writev. Frames stay separate
// WebSocket messages, so what a client reads is unchanged; it only takes one
// wake-up for them instead of one per message.

const corked = new Set();
let scheduled = false;

function flush() {
  scheduled = false;
  const sockets = [...corked];
  corked.clear();
  for (const socket of sockets) socket.uncork();
}

/** Holds the socket's writes until the end of this turn (once per socket and turn). */
function holdUntilTurnEnds(socket) {
  if (!socket || socket.destroyed || corked.has(socket)) return;
  socket.cork();
  corked.add(socket);
  if (!scheduled) {
    scheduled = true;
    setImmediate(flush);
  }
}

/** Every connection of the WebSocket server sends its messages of a turn in one write. */
function batchWrites(wss) {
  wss.on("connection", (ws) => {
    const send = ws.send;
    ws.send = function batchedSend(...args) {
      if (this.readyState === this.constructor.OPEN) holdUntilTurnEnds(this._socket);
      return send.apply(this, args);
    };
  });
}

module.exports = { batchWrites };
