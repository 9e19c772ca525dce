/*
 * Hashes a name with zlib's crc32, cutting the result to 32 bits before the sign is taken because
 * uLong may be wider.
 */
#include "platform/engine/NameHash.h"

#include <cstdint>

#include <zlib.h>

namespace Engine {

int NameHash(std::string_view name) {
    if (name.empty()) return 0;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(crc)));
}

} // namespace Engine
