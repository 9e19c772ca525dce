#pragma once

#include <memory>

#include "platform/engine/Resources.h"
#include "platform/render/Renderer.h"

namespace Engine {

/// Draws one sprite in the world, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<SpriteAsset> sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    /// Sprite pixels per world unit.
    float pixelsPerUnit = 100.0f;

    /// The sprite's rectangle around its pivot, zero without a sprite.
    Bounds LocalBounds() const override;
};

} // namespace Engine
