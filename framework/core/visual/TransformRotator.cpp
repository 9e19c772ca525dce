#include "framework/core/visual/TransformRotator.h"

#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

namespace Math = Engine::Math;

void TransformRotator::OnCreate() {
    cacheTransform = &GetTransform();
    currentAngle = angle;
    if (!startEnabled) SetEnabled(false);
}

void TransformRotator::Tick() { Rotate(); }

void TransformRotator::Rotate() {
    Engine::Transform* t = cacheTransform.Get();
    if (!t) return;
    const Engine::Time& time = GetWorld().time;
    const float dt = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // About the object's own axis: the turn is applied before its rotation.
    t->SetLocalRotation(t->LocalRotation() * Math::AngleAxis(currentAngle * dt, axis));
}

void TransformRotator::StartRotating() {
    SetEnabled(true);
    currentAngle = angle;
}

void TransformRotator::StopRotating() { SetEnabled(false); }

void TransformRotator::StartRotating(float smoothDurationSecs) {
    SetEnabled(true);
    StartRoutine(SmoothRoutine(0.0f, angle, smoothDurationSecs, false));
}

void TransformRotator::StopRotating(float smoothDurationSecs) {
    StartRoutine(SmoothRoutine(angle, 0.0f, smoothDurationSecs, true));
}

Engine::Routine TransformRotator::SmoothRoutine(float from, float to, float secs, bool isStop) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of zero or less is an instant change; dividing by it
        // would give NaN while the game is paused and never end.
        if (secs > 0.0f)
            t += GetWorld().time.deltaTime / secs;
        else
            t = 1.0f;
        currentAngle = Math::Lerp(from, to, t);
        co_await Engine::NextFrame();
    }
    if (isStop) SetEnabled(false);
}

} // namespace ZUNT::VR
