/*
 * Keeps the touch state of one object and turns it into enter, stay and exit hooks. EnterHand
 * enables the component, which lets Tick call the stay hook, and ExitHand disables it again; the
 * collider is switched separately, along with interactability.
 */
#include "framework/interaction/objects/TouchableObject.h"

#include "framework/interaction/input/InputManager.h"
#include "framework/interaction/controller/MotionController.h"
#include "framework/interaction/objects/TouchCollider.h"

namespace ZUNT::VR {

void TouchableObject::SetInteractable() {
    interactable = true;
    touched = false;
    controller.Reset();
    EnableColliders();
}

void TouchableObject::SetNoninteractable() {
    interactable = false;
    touched = false;
    SetEnabled(false);
    controller.Reset();
    DisableColliders();
}

void TouchableObject::EnableColliders() {
    if (touchCollider) touchCollider->Enable();
}

void TouchableObject::DisableColliders() {
    if (touchCollider) touchCollider->Disable();
}

void TouchableObject::EnterHand(MotionController* touchingController) {
    controller = touchingController;
    touched = true;
    SetEnabled(true);
    if (vibrateOnTouch && touchingController)
        touchingController->Vibrate(TOUCH_VIBRATION_SECS, InputManager::MAX_VIBRATION_INTENSITY);
    // Called last, so an override already sees the controller and the touched flag set.
    OnHandEnter(touchingController);
}

void TouchableObject::ExitHand() {
    // Called before the state is cleared, so an override can still read which controller is
    // leaving.
    OnHandExit();
    touched = false;
    SetEnabled(false);
    controller.Reset();
}

void TouchableObject::OnCreate() {
    cacheTransform = &GetTransform();
    if (touchCollider) touchCollider->SetTargetObject(this);
    OnAwake();
}

void TouchableObject::OnFirstFrame() {
    if (startInteractable) SetInteractable();
    else SetNoninteractable();
    // SetInteractable leaves the component's enabled state alone, so it is switched off here to
    // wait for the first touch.
    SetEnabled(false);
}

void TouchableObject::Tick() { OnHandStay(); }

} // namespace ZUNT::VR
