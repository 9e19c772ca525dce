#include "framework/core/visual/DampedTransformFollower.h"

#include <algorithm>

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace Math = Engine::Math;

void DampedTransformFollower::LateTick() { SmoothPosition(); }

void DampedTransformFollower::SmoothPosition() {
    Engine::Transform* self = cacheTransform.Get();
    if (!self || !CanFollow()) return;
    const Engine::Time& time = GetWorld().time;
    const float k = std::min((useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed, 1.0f);
    // A position slerp: far from the world origin the follower swings along an
    // arc about it rather than cutting straight across.
    currentPosition = Math::Slerp(currentPosition, GetTargetPosition(), k);
    self->SetPosition(GetOffsetPosition(currentPosition));
    // After the move, so FaceCamera faces from the new position.
    currentRotation = Math::Slerp(currentRotation, GetTargetRotation(), k);
    self->SetRotation(currentRotation);
}

} // namespace ZUNT::VR
