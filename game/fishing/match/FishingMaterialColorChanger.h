#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

/// Tints renderers of a player's things (the cooler box) with the seat colour.
class FishingMaterialColorChanger : public Engine::Component {
public:
    // --- template data --------------------------------------------------------
    std::vector<Engine::Ref<Engine::Renderer>> targetRenderers;

    /// Each target renderer's own material takes the seat's colour as "_Color".
    void SetPlayerIndex(int seatIndex);
};

} // namespace ZUNT::VR::Morv
