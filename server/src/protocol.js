"use strict";
// The room service's vocabulary as the game's client speaks it (the C++ side
// keeps the same names in platform/rooms/RoomProtocol.h), and the checks every
// received value goes through before the server acts on it.

const { pack } = require("@colyseus/msgpackr");

/** Colyseus room type of a game room. */
const ROOM_TYPE = "morv_room";
/** Colyseus room type of the built-in lobby that lists the game rooms. */
const LOBBY_TYPE = "lobby";

/** Error codes of failed room operations. */
const RoomErrorCode = Object.freeze({
  Ok: 0,
  NotReady: 1,
  RoomNameTaken: 2,
  RoomNotFound: 3,
  RoomFull: 4,
  RoomClosed: 5,
  NoMatchingRoom: 6,
  InvalidRequest: 7,
});

const RpcRecipients = Object.freeze({
  All: 0,
  Others: 1,
  MasterClient: 2,
  AllBuffered: 3,
  OthersBuffered: 4,
  AllViaServer: 5,
  AllBufferedViaServer: 6,
});

const ReceiverGroup = Object.freeze({ Others: 0, All: 1, MasterClient: 2 });

/** Views placed in scenes: 1..SCENE_VIEW_ID_MAX; room objects above that in range 0. */
const SCENE_VIEW_ID_MAX = 999;
/** A member's objects take ids in [actor * VIEW_ID_RANGE + 1, (actor + 1) * VIEW_ID_RANGE). */
const VIEW_ID_RANGE = 100000;
/** The largest value, in encoded bytes, one member or room property may hold. */
const MAX_PROPERTY_VALUE_BYTES = 4096;

// What one room may put in every lobby client's room list, so that the list stays small.
/** The longest room name, in UTF-8 bytes. */
const MAX_ROOM_NAME_BYTES = 64;
/** Lobby-listed keys a room may name. */
const MAX_LOBBY_KEYS = 8;
/** Bytes of a room's listed properties together (each key's UTF-8 bytes and its value's encoded bytes). */
const MAX_LISTED_BYTES = 512;
/** The longest game version a connection may give, in UTF-8 bytes (every listing carries it). */
const MAX_GAME_VERSION_BYTES = 64;

// Remote calls kept for members who join later: what one member and one room may keep.
const MAX_BUFFERED_CALLS_PER_MEMBER = 64;
const MAX_BUFFERED_BYTES_PER_MEMBER = 32 * 1024;
const MAX_BUFFERED_CALLS_PER_ROOM = 256;
const MAX_BUFFERED_BYTES_PER_ROOM = 128 * 1024;

/** WebSocket close codes of the server's own limits. */
const CloseCode = Object.freeze({
  /** The client sent more messages than its rate allows. */
  FLOODING: 4429,
});

/** Requests a member may make inside a room. */
const IN_ROOM_REQUESTS = new Set([
  "setName",
  "setMemberProperties",
  "setRoomProperties",
  "setRoomOpen",
  "setRoomVisible",
  "instantiate",
  "destroy",
  "destroyOwnObjects",
  "rpc",
  "stream",
  "requestOwnership",
  "transferOwnership",
  "raiseEvent",
  "ping",
]);

// --- value checks ---------------------------------------------------------------------------

const isObject = (v) => v !== null && typeof v === "object" && !Array.isArray(v) && !(v instanceof Uint8Array);
const isInt32 = (v) => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647;
/** The largest finite 32-bit float: vectors and rotations are read as floats by the game. */
const FLOAT32_MAX = 3.4028234663852886e38;
const isFiniteNumber = (v) => (typeof v === "number" && Number.isFinite(v)) || typeof v === "bigint";
/** A number a 32-bit float holds without turning infinite. */
const isFloat32 = (v) => (typeof v === "number" && Math.abs(v) <= FLOAT32_MAX) || typeof v === "bigint";
const isFloatArrayOf = (v, n) => Array.isArray(v) && v.length === n && v.every(isFloat32);
const isVector3 = (v) => isFloatArrayOf(v, 3);
const isQuaternion = (v) => isFloatArrayOf(v, 4);
const isStringArray = (v) => Array.isArray(v) && v.every((e) => typeof e === "string");

/** Own field of a received table, never one inherited from Object's prototype. */
function field(message, name) {
  return isObject(message) && Object.prototype.hasOwnProperty.call(message, name) ? message[name] : undefined;
}
function hasField(message, name) {
  return field(message, name) !== undefined;
}
/** The table's own entries as a Map, so that no key can reach a prototype. */
function tableEntries(table) {
  const entries = new Map();
  if (!isObject(table)) return entries;
  for (const key of Object.keys(table)) entries.set(key, table[key]);
  return entries;
}
/** A Map of properties as a plain table to send. */
function toTable(map) {
  return Object.fromEntries(map);
}
/** Bytes the value takes on a connection. */
function encodedSize(value) {
  return pack(value).length;
}
/** UTF-8 bytes of a text. */
function textBytes(text) {
  return Buffer.byteLength(text, "utf8");
}
/** Bytes a room's listed properties take together (see MAX_LISTED_BYTES). */
function listedBytes(properties, lobbyKeys) {
  let total = 0;
  for (const key of new Set(lobbyKeys)) if (properties.has(key)) total += textBytes(key) + encodedSize(properties.get(key));
  return total;
}
/** A value's time field, or 0. */
function timeOf(message) {
  const t = field(message, "time");
  return typeof t === "number" && Number.isFinite(t) ? t : 0;
}

/**
 * Applies property changes to a Map of properties as the room service does: null removes a key, a value over the size limit is left out, and so is a
 * listed value that would take the listed properties over their limit. Returns
 * the refusals' reasons.
 */
function applyProperties(target, changes, lobbyKeys, applied = new Map()) {
  const tooBig = [];
  const overListing = [];
  const listed = new Set(lobbyKeys);
  for (const [key, value] of tableEntries(changes)) {
    if (value === null || value === undefined) {
      target.delete(key);
      applied.set(key, null);
      continue;
    }
    if (encodedSize(value) > MAX_PROPERTY_VALUE_BYTES) {
      tooBig.push(key);
      continue;
    }
    if (listed.has(key)) {
      const trial = new Map(target);
      trial.set(key, value);
      if (listedBytes(trial, lobbyKeys) > MAX_LISTED_BYTES) {
        overListing.push(key);
        continue;
      }
    }
    target.set(key, value);
    applied.set(key, value);
  }
  const reasons = [];
  if (tooBig.length > 0) reasons.push(`property value too big (over ${MAX_PROPERTY_VALUE_BYTES} bytes): ${tooBig.join(", ")}`);
  if (overListing.length > 0)
    reasons.push(`listed properties too big (over ${MAX_LISTED_BYTES} bytes together): ${overListing.join(", ")}`);
  return reasons;
}

/** Deep equality as the room properties compare (numbers by value). */
function sameValue(a, b) {
  if (typeof a === "number" || typeof a === "bigint") return (typeof b === "number" || typeof b === "bigint") && a == b; // eslint-disable-line eqeqeq
  if (a === null || typeof a !== "object") return a === b;
  if (Array.isArray(a)) return Array.isArray(b) && a.length === b.length && a.every((e, i) => sameValue(e, b[i]));
  if (!isObject(b) || Array.isArray(b)) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((k) => Object.prototype.hasOwnProperty.call(b, k) && sameValue(a[k], b[k]));
}

module.exports = {
  ROOM_TYPE,
  LOBBY_TYPE,
  RoomErrorCode,
  RpcRecipients,
  ReceiverGroup,
  SCENE_VIEW_ID_MAX,
  VIEW_ID_RANGE,
  MAX_PROPERTY_VALUE_BYTES,
  MAX_ROOM_NAME_BYTES,
  MAX_LOBBY_KEYS,
  MAX_LISTED_BYTES,
  MAX_GAME_VERSION_BYTES,
  MAX_BUFFERED_CALLS_PER_MEMBER,
  MAX_BUFFERED_BYTES_PER_MEMBER,
  MAX_BUFFERED_CALLS_PER_ROOM,
  MAX_BUFFERED_BYTES_PER_ROOM,
  FLOAT32_MAX,
  CloseCode,
  IN_ROOM_REQUESTS,
  isObject,
  isInt32,
  isFiniteNumber,
  isFloat32,
  isVector3,
  isQuaternion,
  isStringArray,
  field,
  hasField,
  tableEntries,
  toTable,
  encodedSize,
  textBytes,
  listedBytes,
  timeOf,
  applyProperties,
  sameValue,
};
