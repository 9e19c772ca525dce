/*
 * Maps the whole rectangle to one 4-vector and back, with z as width and w as height.
 */
#include "framework/core/tween/UIRawImageTextureTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector4 UIRawImageTextureTweener::GetTargetValue() const {
    const Engine::UI::RawImage* t = target.Get();
    if (!t) return Engine::Vector4(0.0f);
    return Engine::Vector4(t->uvRect.x, t->uvRect.y, t->uvRect.width, t->uvRect.height);
}

void UIRawImageTextureTweener::UpdateTween(float value) {
    // Fills components whose tween flag is off from the present rectangle, so replacing the whole
    // rectangle below leaves them unchanged.
    Vector4Tweener::UpdateTween(value);
    if (Engine::UI::RawImage* t = target.Get()) t->uvRect = Engine::UI::Rect(current.x, current.y, current.z, current.w);
}

} // namespace ZUNT::VR
