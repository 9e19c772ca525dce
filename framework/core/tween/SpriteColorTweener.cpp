/*
 * Replaces the sprite's whole colour, alpha included, with the tweened one if a target exists.
 */
#include "framework/core/tween/SpriteColorTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void SpriteColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (Engine::SpriteRenderer* t = target.Get()) t->color = current;
}

} // namespace ZUNT::VR
