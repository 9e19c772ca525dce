#pragma once

#include <string_view>

namespace Engine {

/// The engine's id of a name (animator parameters and states, material
/// properties): CRC-32 (IEEE, as zlib computes it) read as a signed 32-bit
/// number. The empty name gives 0, which stands for none.
int NameHash(std::string_view name);

} // namespace Engine
