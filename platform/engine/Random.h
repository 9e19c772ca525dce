#pragma once

#include <cstdint>

namespace Engine {

/// The world's one seedable generator (xoshiro128**). Same seed, same sequence,
/// on every machine: the mapping to ranges is our own, not the standard library's.
class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    /// Integer in [min, maxExclusive); gives min when the range is empty.
    int Range(int min, int maxExclusive);
    /// Float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    /// Float in [0, 1].
    float Value();
    /// Index in [0, count); 0 when count <= 0.
    int Index(int count) { return Range(0, count); }

    uint32_t NextUInt();

private:
    uint32_t s[4];
};

} // namespace Engine
