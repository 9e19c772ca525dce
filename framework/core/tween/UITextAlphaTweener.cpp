/*
 * Runs the float blend first, then writes its result to the text's alpha; an empty target is
 * skipped.
 */
#include "framework/core/tween/UITextAlphaTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UITextAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::Text* t = target.Get()) t->color.a = current;
}

} // namespace ZUNT::VR
