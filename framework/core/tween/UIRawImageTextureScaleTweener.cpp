/*
 * Supplies the rectangle's present width and height as the blend's x and y, so a side with its
 * tween flag off keeps its size.
 */
#include "framework/core/tween/UIRawImageTextureScaleTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector2 UIRawImageTextureScaleTweener::GetTargetValue() const {
    const Engine::UI::RawImage* t = target.Get();
    return t ? Engine::Vector2(t->uvRect.width, t->uvRect.height) : Engine::Vector2(0.0f);
}

void UIRawImageTextureScaleTweener::UpdateTween(float value) {
    // Must come before the writes, since it may read the present size through GetTargetValue.
    Vector2Tweener::UpdateTween(value);
    Engine::UI::RawImage* t = target.Get();
    if (!t) return;
    t->uvRect.width = current.x;
    t->uvRect.height = current.y;
}

} // namespace ZUNT::VR
