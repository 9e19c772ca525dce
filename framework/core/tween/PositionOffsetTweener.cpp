/*
 * Adds the tweened vector to a stored origin, computing each position afresh so that no error
 * builds up: origin (1, 2, 0) and current (0, 3, 0) give (1, 5, 0).
 */
#include "framework/core/tween/PositionOffsetTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void PositionOffsetTweener::OnAwake() {
    TargetTweener::OnAwake();
    // Runs after the base call, which fills in an unset target.
    RefreshOffsetOrigin();
}

void PositionOffsetTweener::UpdateTween(float value) {
    Vector3Tweener::UpdateTween(value);
    Engine::Transform* t = target.Get();
    if (!t) return;
    if (useLocal) t->SetLocalPosition(offsetOrigin + current);
    else t->SetPosition(offsetOrigin + current);
}

void PositionOffsetTweener::RefreshOffsetOrigin() {
    const Engine::Transform* t = target.Get();
    if (!t) return;
    offsetOrigin = useLocal ? t->LocalPosition() : t->Position();
}

} // namespace ZUNT::VR
