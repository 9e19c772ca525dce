/*
 * Tracks whether an object can be grabbed, whether it is held and by which controller, and runs
 * the derived class's hooks around each change; what a hook can read depends on the order of steps
 * in each method.
 */
#include "framework/interaction/objects/GrabbableObject.h"

#include "framework/interaction/objects/GrabCollider.h"
#include "framework/interaction/controller/MotionController.h"

namespace ZUNT::VR {

void GrabbableObject::SetInteractable() {
    interactable = true;
    grabbed = false;
    controller.Reset();
    EnableColliders();
}

void GrabbableObject::SetNoninteractable() {
    interactable = false;
    grabbed = false;
    controller.Reset();
    DisableColliders();
}

void GrabbableObject::EnableColliders() {
    if (grabCollider) grabCollider->Enable();
}

void GrabbableObject::DisableColliders() {
    if (grabCollider) grabCollider->Disable();
}

void GrabbableObject::EnterHand(MotionController* enteringController) {
    controller = enteringController;
    OnEnterHand(enteringController);
}

void GrabbableObject::ExitHand() {
    // Comes before the reset so that OnExitHand can still read Controller().
    OnExitHand();
    controller.Reset();
}

void GrabbableObject::Grab(MotionController* grabbingController) {
    SetEnabled(true);
    grabbed = true;
    controller = grabbingController;
    OnGrab(grabbingController);
}

void GrabbableObject::Release() {
    grabbed = false;
    // OnRelease sees Grabbed() already false, but Controller() still gives the last hand.
    OnRelease();
    controller.Reset();
    SetEnabled(false);
}

void GrabbableObject::SwapHand(MotionController* newController) {
    // During OnSwapHand, Controller() still gives the old hand, while the argument is the new one.
    OnSwapHand(newController);
    controller = newController;
}

void GrabbableObject::OnCreate() {
    cacheTransform = &GetTransform();
    if (grabCollider) grabCollider->SetTargetObject(this);
    OnAwake();
}

void GrabbableObject::OnFirstFrame() {
    if (startInteractable) SetInteractable();
    else SetNoninteractable();
    SetEnabled(false);
}

} // namespace ZUNT::VR
