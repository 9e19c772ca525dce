/*
 * Counts time while gestures are on and, once a random interval has passed, plays the next gesture
 * on whichever animators are present. Animators() leaves out missing references, so the gesture,
 * cheer and switch-off loops need no null checks of their own. The timer and its interval are
 * reset together after a gesture from NextGesture, but a direct AnimGesture call leaves both
 * running.
 */
#include "game/avatar/AvatarCommonAnimation.h"

#include "framework/core/Utils.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void AvatarCommonAnimation::OnCreate() {
    if (!coverAnimator) coverAnimator = GetComponent<Engine::Animator>();
    gestureTypeRand.SetValueRange(GESTURE_TYPE_MIN, GESTURE_TYPE_MAX);
}

std::vector<Engine::Animator*> AvatarCommonAnimation::Animators() const {
    std::vector<Engine::Animator*> animators;
    for (const Engine::Ref<Engine::Animator>& animator : {coverAnimator, leftHandAnimator, rightHandAnimator})
        if (animator) animators.push_back(animator.Get());
    return animators;
}

void AvatarCommonAnimation::AnimGesture(int gestureType) {
    for (Engine::Animator* animator : Animators()) {
        // The type goes in before the trigger, so it is already there when the trigger starts a
        // transition.
        animator->SetFloat(FLOAT_GESTURE_TYPE, static_cast<float>(gestureType));
        animator->SetTrigger(TRIGGER_GESTURE);
    }
}

void AvatarCommonAnimation::NextGesture() {
    AnimGesture(gestureTypeRand.NextValue());
    ResetGestureSecs();
}

void AvatarCommonAnimation::EnableGestures() {
    gesturesEnabled = true;
    // Plays one gesture at once and draws the first interval, which is 0 until then.
    NextGesture();
}

void AvatarCommonAnimation::ResetGestureSecs() {
    secs = 0.0f;
    gestureIntervalSecs = GetWorld().random.Range(minGestureIntervalSecs, maxGestureIntervalSecs);
}

void AvatarCommonAnimation::Tick() {
    if (!gesturesEnabled) return;
    secs += GetWorld().time.deltaTime;
    if (secs > gestureIntervalSecs) NextGesture();
}

void AvatarCommonAnimation::AnimGoFish() {
    for (Engine::Animator* animator : Animators()) animator->SetTrigger(TRIGGER_GO_FISH);
}

void AvatarCommonAnimation::SetHandAnimators(Engine::Animator* left, Engine::Animator* right) {
    leftHandAnimator = left;
    rightHandAnimator = right;
}

void AvatarCommonAnimation::Enable() {
    SetEnabled(false);
    for (Engine::Animator* animator : Animators()) animator->SetEnabled(false);
}

} // namespace ZUNT::VR::Morv
