#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Moves its object from one transform toward another at a set speed and
/// reports the arrival. Off until StartTranslating, off again on arrival.
class TransformTranslator : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> originTransform;
    Engine::Ref<Engine::Transform> destinationTransform;
    /// World units per second of scaled time.
    float speed = 0.0f;
    /// Turn the object along its path while it moves.
    bool faceTranslateDirection = true;
    Engine::Ref<Engine::Transform> cacheTransform;
    /// Called on arrival; kept after it, so a restart without a new one calls nothing new.
    std::function<void()> onFinished;

    void SetTransforms(Engine::Transform* originTransform, Engine::Transform* destinationTransform);
    void SetSpeed(float speed) { this->speed = speed; }
    /// Puts the object on the origin and starts moving; onFinished may be empty.
    void StartTranslating(std::function<void()> onFinished);

protected:
    void OnCreate() override;
    void Tick() override;
};

} // namespace ZUNT::VR
