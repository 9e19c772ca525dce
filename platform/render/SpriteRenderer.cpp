/*
 * Works out a sprite's local box from its pixel size, scale and pivot.
 */
#include "platform/render/SpriteRenderer.h"

namespace Engine {

Bounds SpriteRenderer::LocalBounds() const {
    if (!sprite || !(pixelsPerUnit > 0.0f)) return {};
    const Vector2 size(sprite->width / pixelsPerUnit, sprite->height / pixelsPerUnit);
    // A 200x100 sprite at 100 pixels per unit with pivot (0, 0.5) has its centre at (1, 0).
    const Vector2 centre((0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y);
    return Bounds(Vector3(centre, 0.0f), Vector3(size, 0.0f));
}

} // namespace Engine
