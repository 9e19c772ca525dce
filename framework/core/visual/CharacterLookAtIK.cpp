/*
 * Feeds the animator's look-at from the IK pass. One overall weight eases toward 1 while looking
 * and toward 0 otherwise, and is sent with the head, body and clamp weights before the target's
 * position. Without an animator nothing runs, easing included.
 */
#include "framework/core/visual/CharacterLookAtIK.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

void CharacterLookAtIK::OnCreate() { animator = GetComponent<Engine::Animator>(); }

void CharacterLookAtIK::SetWeights(float head, float body, float clamp, float smooth) {
    headWeight = head;
    bodyWeight = body;
    clampWeight = clamp;
    weightSmoothFactor = smooth;
}

void CharacterLookAtIK::OnIKPass(int /*layerIndex*/) {
    Engine::Animator* anim = animator.Get();
    if (!anim) return;

    const Engine::Time& time = GetWorld().time;
    // Eases at most once per frame number, so further passes in the same frame, such as for
    // another layer, reuse the weight instead of speeding up the fade.
    if (easedFrame != time.frameCount) {
        easedFrame = time.frameCount;
        weight = Engine::Math::Lerp(weight, lookingAt ? 1.0f : 0.0f, time.deltaTime * weightSmoothFactor);
    }

    anim->SetLookAtWeight(weight, bodyWeight, headWeight, 0.0f, clampWeight);
    // Without a target the head keeps facing the last position, as it does while fading out.
    if (lookingAt) {
        if (Engine::Transform* target = lookAtTarget.Get()) anim->SetLookAtPosition(target->Position());
    }
}

} // namespace ZUNT::VR
