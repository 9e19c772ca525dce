/*
 * Poses the player's free hand and carries it between two followers, one for idling and one for
 * holding the rod. Hold and release calls only set animator parameters. The animator's behaviours
 * then report the state entered, and that report starts the switch of followers. During a switch a
 * routine moves the hand itself, and the new follower takes over when the blend is done.
 */
#include "game/fishing/player/FishingPlayerEmptyHand.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarSharedTintable.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/fishing/player/FishingPlayerRodHand.h"
#include "game/foundation/TransformFollower.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

// The parameter names are hashed once here, and the later calls use the hashes.
FishingPlayerEmptyHand::FishingPlayerEmptyHand()
    : HASH_PARAM_HOLD_ROD_BOOL(Engine::Animator::StringToHash("BoolHandLHoldRod")),
      HASH_PARAM_HOLD_REEL_BOOL(Engine::Animator::StringToHash("BoolHandLRoll")),
      HASH_PARAM_ROLE_REEL_TRIGGER(Engine::Animator::StringToHash("TriggerHandLRodRollLoop")) {
    kind = Kind::EmptyHand;
}

void FishingPlayerEmptyHand::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkInstantiate(info);
    // The owner's own copy hides this hand's renderer, while the other copies keep it as it is.
    if (IsMine() && handRenderer) handRenderer->SetEnabled(false);
}

void FishingPlayerEmptyHand::OnActivated() { RegisterToAnimatorBehaviours(); }

void FishingPlayerEmptyHand::HoldRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, true);
}
void FishingPlayerEmptyHand::ReleaseRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, false);
}
void FishingPlayerEmptyHand::HoldReel() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_REEL_BOOL, true);
}
void FishingPlayerEmptyHand::ReleaseReel() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_REEL_BOOL, false);
}
void FishingPlayerEmptyHand::RollReel() {
    if (animator) animator->SetTrigger(HASH_PARAM_ROLE_REEL_TRIGGER);
}
void FishingPlayerEmptyHand::ReturnIdle() {
    ReleaseRod();
    ReleaseReel();
}

void FishingPlayerEmptyHand::SetIdleStateFollowTransform(Engine::Transform* transform) {
    if (idleStateFollower) idleStateFollower->SetFollowTransform(transform);
}
void FishingPlayerEmptyHand::SetRodHoldStateFollowTransform(Engine::Transform* transform) {
    if (rodHoldStateFollower) rodHoldStateFollower->SetFollowTransform(transform);
}

// The first follower is the one to blend to, the second the one to switch off.
void FishingPlayerEmptyHand::OnEnterIdleState() { StartSwitch(idleStateFollower.Get(), rodHoldStateFollower.Get()); }
void FishingPlayerEmptyHand::OnEnterRodHoldState() { StartSwitch(rodHoldStateFollower.Get(), idleStateFollower.Get()); }

bool FishingPlayerEmptyHand::IsSwitching() const { return switchTransformFollowerRoutine.IsRunning(); }

void FishingPlayerEmptyHand::StartSwitch(TransformFollower* target, TransformFollower* other) {
    if (other) other->SetEnabled(false);
    // Two blends at once would both write the hand's transform, so a running one is stopped and
    // the new one starts from wherever the hand is.
    if (switchTransformFollowerRoutine.IsRunning()) StopRoutine(switchTransformFollowerRoutine);
    // With no target the hand stays where it is, as the other follower is already off.
    if (!target) return;
    // The hand blends by itself until the new follower takes over.
    target->SetEnabled(false);
    switchTransformFollowerRoutine =
        StartRoutine(SwitchTransformFollowerRoutine(Engine::Ref<FishingPlayerEmptyHand>(this), Engine::Ref<TransformFollower>(target),
                                                    SWITCH_DURATION));
}

// The references are taken by value, so they last as long as the routine and can be tested after
// each wait.
Engine::Routine FishingPlayerEmptyHand::SwitchTransformFollowerRoutine(Engine::Ref<FishingPlayerEmptyHand> hand,
                                                                       Engine::Ref<TransformFollower> target, float duration) {
    const Engine::Vector3 fromPosition = hand->GetTransform().Position();
    const Engine::Quaternion fromRotation = hand->GetTransform().Rotation();
    float elapsed = 0.0f;
    while (hand && target && elapsed < duration) {
        elapsed += hand->GetWorld().time.deltaTime;
        // A follower with nothing to follow leaves the hand still, but the time runs on and the
        // follower is enabled at the end all the same.
        if (target->GetFollowTransform()) {
            // The start pose is fixed while the target is read each frame, so the hand lands on a
            // moving target. With a duration of 0.5 and 0.1 elapsed, t is 0.2, a fifth of the way.
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            const Engine::Quaternion to = target->GetFollowRotation();
            // Take the short way round.
            const Engine::Quaternion end = glm::dot(fromRotation, to) < 0.0f ? -to : to;
            hand->GetTransform().SetPositionAndRotation(glm::mix(fromPosition, target->GetFollowPosition(), t),
                                                        glm::normalize(glm::lerp(fromRotation, end, t)));
        }
        // The last step does not wait, so the follower is enabled in the frame in which t reaches
        // 1.
        if (elapsed < duration) co_await Engine::NextFrame{};
    }
    if (hand && target) target->SetEnabled(true);
}

void FishingPlayerEmptyHand::RegisterToAnimatorBehaviours() {
    if (!animator) return;
    // The behaviours need to know this hand before they can report to it, so each is registered on
    // activation.
    for (FishingPlayerLeftHandStateMachineBehaviour* behaviour : animator->GetBehaviours<FishingPlayerLeftHandStateMachineBehaviour>())
        behaviour->Register(*this);
}

void FishingPlayerEmptyHand::Tint(const std::vector<Color32>& tintColors) {
    AvatarSharedTintable::TintHand(Owner(), tintColors);
    tinted = true;
}

void FishingPlayerLeftHandIdleBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (leftHand) leftHand->OnEnterIdleState();
}
// Entering the state machine counts as entering idle too. If both callbacks come, the second
// restarts the blend from the hand's present pose.
void FishingPlayerLeftHandIdleBehaviour::OnStateMachineEnter(Engine::Animator&, int) {
    if (leftHand) leftHand->OnEnterIdleState();
}
void FishingPlayerLeftHandRodHoldBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (leftHand) leftHand->OnEnterRodHoldState();
}

} // namespace ZUNT::VR::Morv
