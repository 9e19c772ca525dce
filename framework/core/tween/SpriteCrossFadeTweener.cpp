/*
 * Drives two sprites with opposite alphas, each skipped if unset: 0.25 gives targetFrom 0.25 and
 * targetTo 0.75.
 */
#include "framework/core/tween/SpriteCrossFadeTweener.h"

namespace ZUNT::VR {

void SpriteCrossFadeTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::SpriteRenderer* f = targetFrom.Get()) f->color.a = current;
    if (Engine::SpriteRenderer* t = targetTo.Get()) t->color.a = 1.0f - current;
}

} // namespace ZUNT::VR
