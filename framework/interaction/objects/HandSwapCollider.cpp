/*
 * Switches the hand-over collider on and off for the pick-up object, and on the first frame makes
 * it a trigger on the hand-swap layer, doing nothing when no collider is assigned.
 */
#include "framework/interaction/objects/HandSwapCollider.h"

#include "framework/core/Layers.h"
#include "framework/interaction/objects/PickUpObject.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void HandSwapCollider::Enable() {
    if (handSwapCollider) handSwapCollider->SetEnabled(true);
}

void HandSwapCollider::Disable() {
    if (handSwapCollider) handSwapCollider->SetEnabled(false);
}

void HandSwapCollider::OnFirstFrame() {
    if (!handSwapCollider) return;
    handSwapCollider->Owner().SetLayer(Layers::GrabbableObjectHandSwap);
    handSwapCollider->SetTrigger(true);
}

} // namespace ZUNT::VR
