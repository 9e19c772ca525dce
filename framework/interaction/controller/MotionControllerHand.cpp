/*
 * Drives the visible hand's animator and switches the hand's object and touch collider on and off.
 * SetBasePose chooses how OnTriggerPulled shows the force, and CanAnimate guards both, so pose
 * calls on a hidden hand leave the animator alone.
 */
#include "framework/interaction/controller/MotionControllerHand.h"

#include "framework/core/Utils.h"
#include "platform/engine/Math.h"

namespace ZUNT::VR {

MotionControllerHand::MotionControllerHand()
    : HASH_PARAM_TRIGGER_FORCE(Engine::Animator::StringToHash("TriggerForce")),
      HASH_PARAM_FLOAT_BASE_POSE(Engine::Animator::StringToHash("FloatBasePose")),
      HASH_STATE_IDLE(Engine::Animator::StringToHash("Base Layer.Idle")) {}

void MotionControllerHand::OnCreate() {
    // Without a "View" child the reference stays empty and CanAnimate stays false.
    if (Engine::Transform* child = Utils::FindChild(GetTransform(), "View")) view = &child->Owner();
}

Engine::Transform& MotionControllerHand::CacheTransform() {
    if (!cacheTransform) cacheTransform = &GetTransform();
    return *cacheTransform;
}

bool MotionControllerHand::IsShowing() const { return Owner().ActiveSelf(); }

void MotionControllerHand::Show() { Owner().SetActive(true); }

void MotionControllerHand::Hide() { Owner().SetActive(false); }

void MotionControllerHand::EnableColliders() {
    if (interactionCollider) interactionCollider->SetEnabled(true);
}

void MotionControllerHand::DisableColliders() {
    if (interactionCollider) interactionCollider->SetEnabled(false);
}

bool MotionControllerHand::CanAnimate() const {
    return animator && view && view->ActiveSelf() && IsActiveAndEnabled();
}

void MotionControllerHand::OnTriggerPulled(float force) {
    if (!CanAnimate()) return;
    // A force of 0.5 sets the parameter to 0.5 in the pointing pose; in the relaxed pose it places
    // the idle state at its halfway point.
    if (gripIsPoseBlend) animator->SetFloat(HASH_PARAM_TRIGGER_FORCE, force);
    else animator->Play(HASH_STATE_IDLE, 0, force);
}

void MotionControllerHand::SetBasePose(float basePose) {
    // Set before the guard, so a hidden hand still takes the right branch in OnTriggerPulled once
    // it shows again.
    gripIsPoseBlend = Engine::Math::Approximately(basePose, BASE_POSE_POINTING);
    if (!CanAnimate()) return;
    animator->SetFloat(HASH_PARAM_FLOAT_BASE_POSE, basePose);
}

} // namespace ZUNT::VR
