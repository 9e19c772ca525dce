/*
 * Supplies the rectangle's present x and y to the base blend, so a component with its tween flag
 * off is written back unchanged.
 */
#include "framework/core/tween/UIRawImageTextureOffsetTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector2 UIRawImageTextureOffsetTweener::GetTargetValue() const {
    const Engine::UI::RawImage* t = target.Get();
    return t ? Engine::Vector2(t->uvRect.x, t->uvRect.y) : Engine::Vector2(0.0f);
}

void UIRawImageTextureOffsetTweener::UpdateTween(float value) {
    // Must come before the writes: it may call GetTargetValue, which reads the rectangle.
    Vector2Tweener::UpdateTween(value);
    Engine::UI::RawImage* t = target.Get();
    if (!t) return;
    t->uvRect.x = current.x;
    t->uvRect.y = current.y;
}

} // namespace ZUNT::VR
