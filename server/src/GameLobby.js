"use strict";
// The lobby that lists the game rooms: Colyseus's built-in lobby room, one per
// process, that stays while the process runs. Clients reach it only through the
// matchmaking's lobby route, which seats them in the lobby of the process they
// asked; with Redis every lobby hears of the rooms of every process.

const { LobbyRoom } = require("@colyseus/core");

class GameLobby extends LobbyRoom {
  async onCreate(options) {
    const { services } = options;
    this.autoDispose = false;
    if (services?.publicAddress) this.listing.publicAddress = services.publicAddress;
    await super.onCreate(options);
  }
}

module.exports = { GameLobby };
