#pragma once

#include <memory>

#include "platform/engine/MathTypes.h"
#include "platform/render/Material.h"

namespace Engine {

class World;

/// The world's lighting and sky settings. Scene builders set them.
struct RenderSettings {
    /// The sky material; null for none.
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};

    static RenderSettings& Of(World& world);
    /// The settings of the current world.
    static RenderSettings& Current();
};

} // namespace Engine
