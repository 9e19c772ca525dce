/*
 * Copies the blended colour, alpha included, over the image's own after the base update; an empty
 * target is skipped.
 */
#include "framework/core/tween/UIImageColorTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIImageColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (Engine::UI::Image* t = target.Get()) t->color = current;
}

} // namespace ZUNT::VR
