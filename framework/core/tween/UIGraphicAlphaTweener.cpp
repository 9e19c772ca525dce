/*
 * Runs the float blend first, then writes its result to the graphic's alpha, if there is a
 * graphic.
 */
#include "framework/core/tween/UIGraphicAlphaTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIGraphicAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::Graphic* t = target.Get()) t->color.a = current;
}

} // namespace ZUNT::VR
