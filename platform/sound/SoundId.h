#pragma once

#include <cstdint>
#include <string_view>

namespace Platform {

/// The sound middleware's id of a named item (event, bank, bus, game
/// parameter, state, switch): the 32-bit FNV-1 hash of the name in lower case
/// (multiply by the prime, then exclusive-or the byte). Names are ASCII.
constexpr uint32_t SoundNameToId(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char raw : name) {
        const unsigned char c = static_cast<unsigned char>(raw);
        const unsigned char lower = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        hash *= 16777619u;
        hash ^= lower;
    }
    return hash;
}

} // namespace Platform
