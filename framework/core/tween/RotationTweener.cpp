/*
 * Builds the target's whole rotation from the tweened angles on each step, with the target's
 * present angles as the base value.
 */
#include "framework/core/tween/RotationTweener.h"

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

Engine::Vector3 RotationTweener::GetBaseValue() const {
    const Engine::Transform* t = target.Get();
    if (!t) return Engine::Vector3(0.0f);
    // Read in the same space that UpdateTween writes; mixing the two would turn a child of a
    // rotated parent.
    return useLocal ? t->LocalEulerAngles() : t->EulerAngles();
}

void RotationTweener::UpdateTween(float value) {
    Vector3Tweener::UpdateTween(value);
    Engine::Transform* t = target.Get();
    if (!t) return;
    if (useLocal) t->SetLocalRotation(Engine::Math::Euler(current));
    else t->SetRotation(Engine::Math::Euler(current));
}

void RotationTweener::SetFromToValues(const Engine::Quaternion& fromRotation, const Engine::Quaternion& toRotation) {
    // Extracted angles stay below 360, so a short turn from 350 to 10 needs the vector overload,
    // called with 350 and 370.
    Vector3Tweener::SetFromToValues(Engine::Math::EulerAngles(fromRotation), Engine::Math::EulerAngles(toRotation));
}

Engine::Quaternion RotationTweener::CurrentQuaternion() const { return Engine::Math::Euler(current); }

} // namespace ZUNT::VR
