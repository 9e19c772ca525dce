/*
 * Writes the tweened number into the sprite's alpha alone, and does nothing without a target.
 */
#include "framework/core/tween/SpriteAlphaTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void SpriteAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::SpriteRenderer* t = target.Get()) t->color.a = current;
}

} // namespace ZUNT::VR
