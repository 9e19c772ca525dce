/*
 * Blends the target between two poses, using the curve value itself as the weight. Both poses are
 * read again on each step, so ends that move are followed.
 */
#include "framework/core/tween/TransformTweener.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace ZUNT::VR {

void TransformTweener::SetFromToValues(Engine::Transform* fromPose, Engine::Transform* toPose) {
    from = fromPose;
    to = toPose;
}

void TransformTweener::FixedEuler(Engine::Vector3& fromEuler, Engine::Vector3& toEuler) const {
    const Engine::Transform* f = from.Get();
    const Engine::Transform* t = to.Get();
    if (!f || !t) return;
    fromEuler = f->EulerAngles();
    toEuler = t->EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        // Gaps under 180 already turn the short way. From 10 to 350 the gap is 340, so 350 becomes
        // -10 and the turn is 20 degrees.
        if (std::fabs(toEuler[axis] - fromEuler[axis]) < 180.0f) continue;
        if (fromEuler[axis] > 180.0f) fromEuler[axis] -= 360.0f;
        if (toEuler[axis] > 180.0f) toEuler[axis] -= 360.0f;
    }
}

void TransformTweener::OnAwake() {
    TargetTweener::OnAwake();
    // Kept apart from from and to, so SetFromToValues does not change them.
    originalFrom = from;
    originalTo = to;
}

void TransformTweener::UpdateTween(float value) {
    Engine::Transform* moved = target.Get();
    const Engine::Transform* f = from.Get();
    const Engine::Transform* t = to.Get();
    if (!moved || !f || !t) return;
    // At 0.25 the weights are 0.75 and 0.25; a value above 1 carries the target past the to pose.
    const float w = 1.0f - value;
    if (matchPosition) moved->SetPosition(f->Position() * w + t->Position() * value);
    if (matchRotation) {
        Engine::Vector3 fromEuler(0.0f);
        Engine::Vector3 toEuler(0.0f);
        FixedEuler(fromEuler, toEuler);
        moved->SetRotation(Engine::Math::Euler(fromEuler * w + toEuler * value));
    }
    // Local scale, unlike the world position and rotation above, so differing parent scales are
    // not evened out.
    if (matchScale) moved->SetLocalScale(f->LocalScale() * w + t->LocalScale() * value);
}

} // namespace ZUNT::VR
