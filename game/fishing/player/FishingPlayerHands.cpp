/*
 * Drives the two hands of a fishing player: poses through animator parameters, position through
 * tracking or followers, and colour through a shared tint helper. The rod hand copies the right
 * controller's pose each tick on its owner's copy. The free hand is moved by one of two followers,
 * and its animator behaviours call back into it on entering a pose, which starts a blend from one
 * follower to the other. During a blend both followers are off and the routine alone writes the
 * pose. The behaviours must be registered with the hand before any of this can happen.
 */
#include "game/fishing/player/FishingPlayerHands.h"

#include <algorithm>

#include "framework/core/Debug.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/controller/MotionControllerHand.h"
#include "framework/interaction/input/InputDevices.h"
#include "framework/interaction/input/InputManager.h"
#include "game/avatar/AvatarSharedTintable.h"
#include "game/fishing/player/FishingPlayer.h"
#include "game/fishing/player/FishingPlayerHead.h"
#include "game/foundation/TransformFollower.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR::Morv {

namespace {

// Reuses the tint component if the hand already has one, so tinting again does not stack a second.
// The caller's flag is set last, once the colours have been passed on.
void Tint(FishingPlayerPart& hand, const std::vector<Color32>& tintColors, bool& tinted) {
    auto* tintable = hand.Owner().GetComponent<AvatarSharedTintable>();
    if (!tintable) tintable = hand.Owner().AddComponent<AvatarSharedTintable>();
    tintable->Initialize(false);
    tintable->Tint(tintColors);
    tinted = true;
}

} // namespace

// --- rod hand --------------------------------------------------------------------------------

FishingPlayerRodHand::FishingPlayerRodHand()
    : HASH_PARAM_HOLD_ROD_BOOL(Engine::Animator::StringToHash("BoolHandRHoldRod")),
      HASH_PARAM_HOLD_TROPHY_BOOL(Engine::Animator::StringToHash("BoolHoldTrophy")) {
    kind = Kind::RodHand;
}

void FishingPlayerRodHand::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkInstantiate(info);
    // Only the owner has a controller to follow. Without one followTransform stays unset, and Tick
    // then leaves the hand alone.
    if (IsMine()) {
        InputManager* input = InputManager::Instance();
        MotionController* right = input ? InputDevices::Right(input->MotionControl()) : nullptr;
        if (right && right->Hand()) followTransform = &right->Hand()->GetTransform();
        else DEBUG_LOG_WARNING("No right controller hand; the rod hand of player {0} stays where it is", OwnerId());
        // The local player does not see its own hand model.
        if (handRenderer) handRenderer->SetEnabled(false);
    }
    // Runs on every copy, not just the owner's, so each animator starts in the rod pose.
    HoldRod();
}

void FishingPlayerRodHand::Tick() {
    FishingPlayerPart::Tick();
    // Copies of other players' hands stop here, since writing a pose would override whatever else
    // places them.
    if (!IsMine() || !followTransform) return;
    GetTransform().SetPositionAndRotation(followTransform->Position(), followTransform->Rotation());
}

void FishingPlayerRodHand::HoldRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, true);
}
void FishingPlayerRodHand::ReleaseRod() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_ROD_BOOL, false);
}
void FishingPlayerRodHand::HoldTrophy() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_TROPHY_BOOL, true);
}
void FishingPlayerRodHand::ReleaseTrophy() {
    if (animator) animator->SetBool(HASH_PARAM_HOLD_TROPHY_BOOL, false);
}

// Places the object exactly on the hold anchor, or on the hand itself when the scene sets no
// anchor. Position and rotation are zeroed after the parenting because they are relative to the
// new parent; scale is left as it was. ReleaseTrophy changes the animator alone and does not
// detach the object.
void FishingPlayerRodHand::HoldObject(Engine::Transform& transform) {
    holdTransform = &transform;
    Engine::Transform* anchor = holdAnchor ? holdAnchor.Get() : &GetTransform();
    transform.SetParent(anchor, false);
    transform.SetLocalPosition(Engine::Vector3(0.0f));
    transform.SetLocalRotation(Engine::IdentityRotation());
}

// Switches the whole object that carries the animator, which is separate from the renderer switch
// made for the owner at instantiation.
void FishingPlayerRodHand::ShowHand() {
    if (animator) animator->Owner().SetActive(true);
}
void FishingPlayerRodHand::HideHand() {
    if (animator) animator->Owner().SetActive(false);
}

// The namespace is spelled out because a plain Tint would find this member function and hide the
// helper.
void FishingPlayerRodHand::Tint(const std::vector<Color32>& tintColors) { Morv::Tint(*this, tintColors, tinted); }

// --- free hand -------------------------------------------------------------------------------

FishingPlayerEmptyHand::FishingPlayerEmptyHand()
    : HASH_PARAM_HOLD_ROD_BOOL(Engine::Animator::StringToHash("BoolHandLHoldRod")),
      HASH_PARAM_HOLD_REEL_BOOL(Engine::Animator::StringToHash("BoolHandLRoll")),
      HASH_PARAM_ROLE_REEL_TRIGGER(Engine::Animator::StringToHash("TriggerHandLRodRollLoop")) {
    kind = Kind::EmptyHand;
}

void FishingPlayerEmptyHand::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    FishingPlayerPart::OnNetworkInstantiate(info);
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
// Both flags are cleared, as either one left set could keep the animator out of its idle pose.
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

void FishingPlayerEmptyHand::OnEnterIdleState() { StartSwitch(idleStateFollower.Get(), rodHoldStateFollower.Get()); }
void FishingPlayerEmptyHand::OnEnterRodHoldState() { StartSwitch(rodHoldStateFollower.Get(), idleStateFollower.Get()); }

bool FishingPlayerEmptyHand::IsSwitching() const { return switchTransformFollowerRoutine.IsRunning(); }

// Starts a blend towards target and makes sure nothing else moves the hand meanwhile. With no
// target the hand simply stays where it is, with the other follower off and any earlier blend
// stopped.
void FishingPlayerEmptyHand::StartSwitch(TransformFollower* target, TransformFollower* other) {
    if (other) other->SetEnabled(false);
    // An earlier blend has to be stopped, not left to finish: at its end it would enable its own
    // target, which may be the follower just switched off, and two writers would then fight over
    // the hand.
    if (switchTransformFollowerRoutine.IsRunning()) StopRoutine(switchTransformFollowerRoutine);
    if (!target) return;
    // The hand blends by itself until the new follower takes over.
    target->SetEnabled(false);
    switchTransformFollowerRoutine =
        StartRoutine(SwitchTransformFollowerRoutine(Engine::Ref<FishingPlayerEmptyHand>(this), Engine::Ref<TransformFollower>(target),
                                                    SWITCH_DURATION));
}

// Moves the hand from its present pose to the target's over the duration, then hands control to
// the follower. It holds references instead of using this, because the hand or the follower may be
// destroyed between two frames; either loss ends the loop.
Engine::Routine FishingPlayerEmptyHand::SwitchTransformFollowerRoutine(Engine::Ref<FishingPlayerEmptyHand> hand,
                                                                       Engine::Ref<TransformFollower> target, float duration) {
    // The start pose is read once. A blend that interrupts another therefore begins wherever the
    // hand had got to, without a jump.
    const Engine::Vector3 fromPosition = hand->GetTransform().Position();
    const Engine::Quaternion fromRotation = hand->GetTransform().Rotation();
    float elapsed = 0.0f;
    while (hand && target && elapsed < duration) {
        // Time is added before the pose is set, so the first step already moves the hand. With 0.2
        // s frames and a duration of 0.3 s, the first step gives t = 0.67; the second reaches 0.4
        // s, which is clamped to t = 1.
        elapsed += hand->GetWorld().time.deltaTime;
        // With nothing to follow the hand holds still, but the time still runs, so the follower is
        // enabled on schedule.
        if (target->GetFollowTransform()) {
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            const Engine::Quaternion to = target->GetFollowRotation();
            // Take the short way round.
            const Engine::Quaternion end = glm::dot(fromRotation, to) < 0.0f ? -to : to;
            // The target pose is read anew at each step, so the blend ends on a moving target, not
            // on where it was at the start. Mixing quaternions component by component shortens
            // them, hence the normalize: halfway between two with a dot product of 0.707 the
            // length is about 0.92.
            hand->GetTransform().SetPositionAndRotation(glm::mix(fromPosition, target->GetFollowPosition(), t),
                                                        glm::normalize(glm::lerp(fromRotation, end, t)));
        }
        // The wait is skipped after the last step, so the follower takes over in the same frame
        // and no frame passes with nobody moving the hand.
        if (elapsed < duration) co_await Engine::NextFrame{};
    }
    if (hand && target) target->SetEnabled(true);
}

// A behaviour's enter callbacks do nothing while leftHand is unset, so until this has run a pose
// change starts no blend.
void FishingPlayerEmptyHand::RegisterToAnimatorBehaviours() {
    if (!animator) return;
    for (FishingPlayerLeftHandStateMachineBehaviour* behaviour : animator->GetBehaviours<FishingPlayerLeftHandStateMachineBehaviour>())
        behaviour->Register(*this);
}

void FishingPlayerEmptyHand::Tint(const std::vector<Color32>& tintColors) { Morv::Tint(*this, tintColors, tinted); }

// --- animator behaviours ---------------------------------------------------------------------

void FishingPlayerLeftHandIdleBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (leftHand) leftHand->OnEnterIdleState();
}
// If a state entry follows the sub-machine entry, the blend is simply started again from the
// current pose.
void FishingPlayerLeftHandIdleBehaviour::OnStateMachineEnter(Engine::Animator&, int) {
    if (leftHand) leftHand->OnEnterIdleState();
}
void FishingPlayerLeftHandRodHoldBehaviour::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (leftHand) leftHand->OnEnterRodHoldState();
}

} // namespace ZUNT::VR::Morv
