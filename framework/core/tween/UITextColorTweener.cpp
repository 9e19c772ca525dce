/*
 * Runs the colour blend first, then replaces the text's whole colour, alpha included, if there is
 * a text.
 */
#include "framework/core/tween/UITextColorTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UITextColorTweener::UpdateTween(float value) {
    ColorTweener::UpdateTween(value);
    if (Engine::UI::Text* t = target.Get()) t->color = current;
}

} // namespace ZUNT::VR
