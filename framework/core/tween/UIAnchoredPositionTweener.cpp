/*
 * Writes the tweened vector as the element's anchored position and reports its present one for
 * axes left alone.
 */
#include "framework/core/tween/UIAnchoredPositionTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector2 UIAnchoredPositionTweener::GetTargetValue() const {
    const Engine::UI::RectTransform* t = target.Get();
    // The zero fallback is never written, since UpdateTween also skips a missing target.
    return t ? t->AnchoredPosition() : Engine::Vector2(0.0f);
}

void UIAnchoredPositionTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    if (Engine::UI::RectTransform* t = target.Get()) t->SetAnchoredPosition(current);
}

} // namespace ZUNT::VR
