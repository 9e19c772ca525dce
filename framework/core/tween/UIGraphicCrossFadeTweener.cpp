/*
 * Each graphic is checked on its own, so one may be missing; a current of 0.25 gives alphas 0.25
 * and 0.75.
 */
#include "framework/core/tween/UIGraphicCrossFadeTweener.h"

namespace ZUNT::VR {

void UIGraphicCrossFadeTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::Graphic* f = targetFrom.Get()) f->color.a = current;
    if (Engine::UI::Graphic* t = targetTo.Get()) t->color.a = 1.0f - current;
}

} // namespace ZUNT::VR
