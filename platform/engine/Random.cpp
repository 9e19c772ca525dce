/*
 * Produces pseudo-random numbers from a four-word xoshiro128** state that SplitMix64 fills from
 * one seed, so the same seed and the same calls repeat the same results.
 */
#include "platform/engine/Random.h"

namespace Engine {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
} // namespace

void Random::Seed(uint32_t seed) {
    uint64_t state = seed;
    for (auto& word : s) word = SplitMix(state);
    // An all-zero state would produce zeros forever, since the step only shifts and xors its
    // words.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range uses up no draw.
    if (maxExclusive <= min) return min;
    // Widening first keeps a span such as INT_MIN to INT_MAX from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift: unbiased enough for game use and fast.
    const uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    // A draw of 0x80000000 with a span of 6 picks 3.
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] so that 1.0 itself can come up.
    return static_cast<float>(NextUInt() % 16777217u) / 16777216.0f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

} // namespace Engine
