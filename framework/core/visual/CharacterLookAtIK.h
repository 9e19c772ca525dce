#pragma once

#include <cstdint>

#include "platform/animation/IKPassReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Engine {
class Animator;
}

namespace ZUNT::VR {

/// Turns a humanoid character's head and upper body toward a target through
/// the animator's look-at, fading the effect in and out.
class CharacterLookAtIK : public Engine::Component, public Engine::IKPassReceiver {
public:
    /// What to look at.
    Engine::Ref<Engine::Transform> lookAtTarget;
    /// Handed to the animator's look-at unchanged (scene data).
    float headWeight = 1.0f;
    float bodyWeight = 0.0f;
    float clampWeight = 0.5f;
    /// How fast the overall weight eases toward on or off, per second (scene data).
    float weightSmoothFactor = 2.0f;
    /// The character's animator, found on the same object at creation.
    Engine::Ref<Engine::Animator> animator;
    /// The current overall look-at weight.
    float weight = 0.0f;
    bool lookingAt = false;

    bool LookingAt() const { return lookingAt; }

    void SetLookAtTarget(Engine::Transform* target) { lookAtTarget = target; }
    void SetWeights(float headWeight, float bodyWeight, float clampWeight, float weightSmoothFactor);
    void StartLookAt() { lookingAt = true; }
    void StopLookAt() { lookingAt = false; }

    /// Eases the weight and hands weights and target position to the animator.
    void OnIKPass(int layerIndex) override;

protected:
    void OnCreate() override;

private:
    // The animator calls us once per IK layer; the weight eases once per frame.
    int64_t easedFrame = -1;
};

} // namespace ZUNT::VR
