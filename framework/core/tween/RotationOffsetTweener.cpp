/*
 * Adds tweened angles to the Euler angles stored at creation and builds the target's rotation from
 * the sum.
 */
#include "framework/core/tween/RotationOffsetTweener.h"

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void RotationOffsetTweener::OnAwake() {
    TargetTweener::OnAwake();
    // Needs the target that the base call may just have filled in.
    RefreshOffsetOrigin();
}

void RotationOffsetTweener::UpdateTween(float value) {
    Vector3Tweener::UpdateTween(value);
    Engine::Transform* t = target.Get();
    if (!t) return;
    // The angles are summed per axis before conversion, not composed as two rotations: origin (0,
    // 90, 0) and current (0, 45, 0) give (0, 135, 0).
    const Engine::Quaternion rotation = Engine::Math::Euler(offsetOrigin + current);
    if (useLocal) t->SetLocalRotation(rotation);
    else t->SetRotation(rotation);
}

void RotationOffsetTweener::SetFromToValues(const Engine::Quaternion& fromRotation, const Engine::Quaternion& toRotation) {
    // Both ends then act as offsets on top of the origin, not as absolute rotations.
    Vector3Tweener::SetFromToValues(Engine::Math::EulerAngles(fromRotation), Engine::Math::EulerAngles(toRotation));
}

Engine::Quaternion RotationOffsetTweener::CurrentQuaternion() const { return Engine::Math::Euler(current); }

void RotationOffsetTweener::RefreshOffsetOrigin() {
    const Engine::Transform* t = target.Get();
    if (!t) return;
    offsetOrigin = useLocal ? t->LocalEulerAngles() : t->EulerAngles();
}

} // namespace ZUNT::VR
