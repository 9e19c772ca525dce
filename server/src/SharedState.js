"use strict";
// What every process of one room service must agree on beyond Colyseus's own
// listing: identity tickets, counters of the per-address limits, the room
// sequence and name claims. One process alone keeps them in memory; processes
// that share Redis keep them in Redis through Colyseus's presence, so a rule
// holds whichever process a request reaches.
//
//   take(key, seconds)        true for the first taker of key within its lifetime (atomic)
//   count(key, seconds)       the key's count after adding one; the key lives that long
//   put(key, text, seconds)   / get(key) / remove(key)
//   next(key)                 1, 2, 3... shared by every process
//   setAdd / setRemove / setMembers(key)

const PREFIX = "morv:";

/** In this process only; entries past their lifetime are gone, and no timer keeps the process up. */
class LocalState {
  constructor(now = () => Date.now()) {
    this.now = now;
    this.values = new Map(); // key -> {value, until}
    this.sets = new Map();
    this.sweeper = setInterval(() => this.sweep(), 10000);
    this.sweeper.unref();
  }
  live(key) {
    const entry = this.values.get(key);
    if (entry && entry.until <= this.now()) {
      this.values.delete(key);
      return undefined;
    }
    return entry;
  }
  sweep() {
    for (const key of [...this.values.keys()]) this.live(key);
  }
  async take(key, seconds) {
    return (await this.count(key, seconds)) === 1;
  }
  async count(key, seconds) {
    const entry = this.live(key);
    if (entry) return ++entry.value;
    this.values.set(key, { value: 1, until: this.now() + seconds * 1000 });
    return 1;
  }
  async put(key, text, seconds) {
    this.values.set(key, { value: text, until: this.now() + seconds * 1000 });
  }
  async get(key) {
    return this.live(key)?.value ?? null;
  }
  async remove(key) {
    this.values.delete(key);
  }
  async next(key) {
    const entry = this.values.get(key) ?? { value: 0, until: Infinity };
    entry.value++;
    this.values.set(key, entry);
    return entry.value;
  }
  async setAdd(key, member) {
    if (!this.sets.has(key)) this.sets.set(key, new Set());
    this.sets.get(key).add(member);
  }
  async setRemove(key, member) {
    this.sets.get(key)?.delete(member);
    if (this.sets.get(key)?.size === 0) this.sets.delete(key);
  }
  async setMembers(key) {
    return [...(this.sets.get(key) ?? [])];
  }
  close() {
    clearInterval(this.sweeper);
  }
}

/** In Redis, through a Colyseus presence (RedisPresence). */
class PresenceState {
  constructor(presence) {
    this.presence = presence;
  }
  async take(key, seconds) {
    return (await this.count(key, seconds)) === 1;
  }
  async count(key, seconds) {
    // One hash field per key: the increment and the lifetime are set in one step.
    return Number(await this.presence.hincrbyex(PREFIX + key, "n", 1, Math.max(1, Math.ceil(seconds))));
  }
  async put(key, text, seconds) {
    await this.presence.setex(PREFIX + key, text, Math.max(1, Math.ceil(seconds)));
  }
  async get(key) {
    return (await this.presence.get(PREFIX + key)) ?? null;
  }
  async remove(key) {
    await this.presence.del(PREFIX + key);
  }
  async next(key) {
    return Number(await this.presence.incr(PREFIX + key));
  }
  async setAdd(key, member) {
    await this.presence.sadd(PREFIX + key, member);
  }
  async setRemove(key, member) {
    await this.presence.srem(PREFIX + key, member);
  }
  async setMembers(key) {
    return (await this.presence.smembers(PREFIX + key)) ?? [];
  }
  close() {}
}

module.exports = { LocalState, PresenceState };
