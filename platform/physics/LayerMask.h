#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

/// The project's table of the 32 physics and render layers. Layers 0 to 3
/// are the engine's own; the rest are named for the game. A layer mask is a
/// 32-bit integer with bit n set for each layer n it includes.
class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;

    /// The layer's number, or -1 when the table has no layer of that name.
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    /// The mask of the named layers; names missing from the table add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Whether layer (0..31) is in mask.
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < LAYER_COUNT && (static_cast<uint32_t>(mask) >> layer & 1u) != 0;
    }
};

} // namespace Engine
