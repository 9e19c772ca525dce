/*
 * Places a canvas element at a stored origin plus the tweened offset, so repeated steps do not add
 * up.
 */
#include "framework/core/tween/UIAnchoredPositionOffsetTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UIAnchoredPositionOffsetTweener::OnAwake() {
    TargetTweener::OnAwake();
    // Follows the base call, which may have just found the target.
    RefreshOffsetOrigin();
}

void UIAnchoredPositionOffsetTweener::UpdateTween(float value) {
    Vector2Tweener::UpdateTween(value);
    if (Engine::UI::RectTransform* t = target.Get()) t->SetAnchoredPosition(offsetOrigin + current);
}

void UIAnchoredPositionOffsetTweener::RefreshOffsetOrigin() {
    // Without a target the earlier origin is kept.
    if (const Engine::UI::RectTransform* t = target.Get()) offsetOrigin = t->AnchoredPosition();
}

} // namespace ZUNT::VR
