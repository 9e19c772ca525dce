/*
 * Translates confirm button and touchpad input into requests to the shared
 * MobileControllerMovement, which holds the teleport and rotation switches and carries out the
 * moves. Tick reads the input and asks for a turn first and a teleport second. The movement's
 * Instance() must exist before any method here is called, since it is dereferenced unchecked.
 */
#include "framework/interaction/locomotion/FishingTeleporter.h"

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/input/InputManager.h"

namespace ZUNT::VR {

namespace {
MobileControllerMovement& Movement() { return *MobileControllerMovement::Instance(); }
}

void FishingTeleporter::Enable() {
    Movement().Enable();
    SetEnabled(true);
}

void FishingTeleporter::Disable() {
    Movement().Disable();
    Movement().Clear();
    SetEnabled(false);
    // Forgetting the press means that a later turn mode needs a fresh press before a release can
    // turn.
    firstPressHack = false;
}

void FishingTeleporter::EnableTeleport() {
    Movement().EnableTeleport();
    Movement().DisableRotation();
}

void FishingTeleporter::DisableTeleport() {
    Movement().DisableTeleport();
    Movement().EnableRotation();
    firstPressHack = false;
}

void FishingTeleporter::SetCallbacks(MobileControllerMovement::SuccessCallback onTeleportFinishedSuccess,
                                     MobileControllerMovement::Callback onTeleportFinishedFailure,
                                     MobileControllerMovement::Callback onRotationFinished) {
    Movement().SetCallbacks(std::move(onTeleportFinishedSuccess), std::move(onTeleportFinishedFailure),
                            std::move(onRotationFinished));
}

void FishingTeleporter::AddTeleportPositionValidCriteria(MobileTeleportSelector::AdditionalPositionValidCriteria criteria) {
    Movement().AddTeleportPositionValidCriteria(std::move(criteria));
}

Engine::Vector3 FishingTeleporter::GetTeleportPosition() const {
    const VRCamera* camera = CameraManager::Instance()->VRCamera();
    // Without a camera the floor point is returned unraised. With an eye level of 1.6, a floor
    // point at y = 0 comes back at y = 1.6.
    const float eyeLevel = camera ? camera->calibratedEyeLevelOffset : 0.0f;
    return Movement().SelectedTeleportPosition() + Engine::Vector3(0.0f, 1.0f, 0.0f) * eyeLevel;
}

bool FishingTeleporter::IsTeleportPositionValid() const { return Movement().IsSelectedTeleportPositionValid(); }

void FishingTeleporter::Tick() {
    MobileControllerMovement& m = Movement();
    // Input during a running move is dropped, not queued.
    if (m.Transitioning()) return;
    // Before the hub has built its bindings there is no input to read.
    InputBindings* bindings = InputManager::HasInstance() ? InputManager::Instance()->inputBindings.get() : nullptr;
    if (!bindings) return;
    const ButtonBinding& confirm = bindings->confirmButton;

    if (m.RotationEnabled()) {
        // The first press arms turning and later releases are then read. A release at x = 0.2
        // turns left, one at 0.8 turns right, and one at 0.5 turns neither way, leaving the
        // teleport check below free to act.
        if (firstPressHack) {
            if (confirm.Released()) {
                const float x = bindings->touchpad.TouchPosition().x;
                if (x < LEFT_TURN_TOUCH_X) {
                    m.Rotate(MobileControllerMovement::RotationDirection::Left);
                } else if (x > RIGHT_TURN_TOUCH_X) {
                    m.Rotate(MobileControllerMovement::RotationDirection::Right);
                }
            }
        } else if (confirm.Pressed()) {
            firstPressHack = true;
        }
    }
    // A turn started just above leaves the movement busy, so this is then ignored.
    if (m.TeleportEnabled() && confirm.Released()) m.TeleportToSelectedPosition();
}

} // namespace ZUNT::VR
