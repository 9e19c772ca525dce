/*
 * Passes name lookups to the engine's layer table and builds bit masks from layer numbers.
 */
#include "framework/core/Layers.h"

#include "platform/physics/LayerMask.h"

namespace ZUNT::VR {

int Layers::NameToLayer(std::string_view name) { return Engine::LayerMask::NameToLayer(name); }

std::string_view Layers::LayerToName(int layer) { return Engine::LayerMask::LayerToName(layer); }

int32_t Layers::GenerateLayerMask(std::span<const int> layers) {
    uint32_t mask = 0;
    // Layers 9 and 18 give 0x40200; a repeated layer changes nothing.
    for (int layer : layers) mask |= 1u << (static_cast<unsigned>(layer) & 31u);
    return static_cast<int32_t>(mask);
}

} // namespace ZUNT::VR
