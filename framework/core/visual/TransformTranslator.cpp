#include "framework/core/visual/TransformTranslator.h"

#include "framework/core/Debug.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

using Engine::Vector3;
namespace Math = Engine::Math;

void TransformTranslator::OnCreate() {
    cacheTransform = &GetTransform();
    SetEnabled(false);
}

void TransformTranslator::SetTransforms(Engine::Transform* origin, Engine::Transform* destination) {
    originTransform = origin;
    destinationTransform = destination;
}

void TransformTranslator::StartTranslating(std::function<void()> callback) {
    Engine::Transform* origin = originTransform.Get();
    if (!origin || !destinationTransform) {
        DEBUG_LOG_ERROR("Cannot start translating {0} without an origin and a destination", Owner().Name());
        return;
    }
    SetEnabled(true);
    GetTransform().SetPosition(origin->Position());
    onFinished = std::move(callback);
}

void TransformTranslator::Tick() {
    Engine::Transform* self = cacheTransform.Get();
    Engine::Transform* destination = destinationTransform.Get();
    if (!self) return;
    if (!destination) {
        DEBUG_LOG_ERROR("The destination of {0} is gone; translation stopped", Owner().Name());
        SetEnabled(false);
        return;
    }
    const float dt = GetWorld().time.deltaTime;
    const Vector3 target = destination->Position();
    const Vector3 dir = Math::Normalize(target - self->Position());
    // On the destination there is no direction to face; keep the heading.
    if (faceTranslateDirection && Math::SqrMagnitude(dir) > 0.0f) self->SetRotation(Math::LookRotation(dir));
    self->SetPosition(self->Position() + dir * speed * dt);

    // The object stops within one step of the destination, not on it.
    if (speed * dt >= Math::Distance(self->Position(), target)) {
        SetEnabled(false);
        if (onFinished) {
            // A copy: the callback may start a new translation and replace itself.
            std::function<void()> callback = onFinished;
            callback();
        }
    }
}

} // namespace ZUNT::VR
