/*
 * Hands the freshly blended value to the canvas group through its setter; an empty target is
 * skipped.
 */
#include "framework/core/tween/UICanvasGroupAlphaTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UICanvasGroupAlphaTweener::UpdateTween(float value) {
    FloatTweener::UpdateTween(value);
    if (Engine::UI::CanvasGroup* t = target.Get()) t->SetAlpha(current);
}

} // namespace ZUNT::VR
