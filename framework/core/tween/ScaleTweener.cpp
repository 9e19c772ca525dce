/*
 * Writes the tweened vector as the target's local scale, reading the present scale as the base
 * value; without a target nothing is written.
 */
#include "framework/core/tween/ScaleTweener.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector3 ScaleTweener::GetBaseValue() const {
    const Engine::Transform* t = target.Get();
    return t ? t->LocalScale() : Engine::Vector3(0.0f);
}

void ScaleTweener::UpdateTween(float value) {
    Vector3Tweener::UpdateTween(value);
    if (Engine::Transform* t = target.Get()) t->SetLocalScale(current);
}

} // namespace ZUNT::VR
