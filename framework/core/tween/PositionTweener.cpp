/*
 * Writes the tweened vector straight to the target's position and offers its present position as
 * the base value.
 */
#include "framework/core/tween/PositionTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector3 PositionTweener::GetBaseValue() const {
    const Engine::Transform* t = target.Get();
    if (!t) return Engine::Vector3(0.0f);
    // Must read the space UpdateTween writes, or local and world coordinates would mix.
    return useLocal ? t->LocalPosition() : t->Position();
}

void PositionTweener::UpdateTween(float value) {
    Vector3Tweener::UpdateTween(value);
    Engine::Transform* t = target.Get();
    if (!t) return;
    if (useLocal) t->SetLocalPosition(current);
    else t->SetPosition(current);
}

} // namespace ZUNT::VR
