/*
 * Runs the colour blend first, then replaces the graphic's whole colour, alpha included; an empty
 * target is skipped.
 */
#include "framework/core/tween/UIGraphicColorTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIGraphicColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (Engine::UI::Graphic* t = target.Get()) t->color = current;
}

} // namespace ZUNT::VR
