/*
 * Switches a gaze object between interactable and not, and turns gaze entry and exit into hooks,
 * with the component's enabled state gating Tick.
 */
#include "framework/interaction/objects/GazeObject.h"

#include "framework/interaction/objects/GazeCollider.h"

namespace ZUNT::VR {

void GazeObject::SetInteractable() {
    interactable = true;
    gazedAt = false;
    EnableColliders();
}

// Does not call OnGazeExit; if this object is the selected one, the manager's next check no longer
// accepts it and exits it.
void GazeObject::SetNoninteractable() {
    interactable = false;
    gazedAt = false;
    SetEnabled(false);
    DisableColliders();
}

void GazeObject::EnableColliders() {
    if (gazeCollider) gazeCollider->Enable();
}

void GazeObject::DisableColliders() {
    if (gazeCollider) gazeCollider->Disable();
}

void GazeObject::EnterGaze() {
    gazedAt = true;
    SetEnabled(true);
    OnGazeEnter();
}

void GazeObject::ExitGaze() {
    // Runs while GazedAt() and the enabled state are still as they were during the gaze.
    OnGazeExit();
    gazedAt = false;
    SetEnabled(false);
}

void GazeObject::OnCreate() {
    cacheTransform = &GetTransform();
    if (gazeCollider) gazeCollider->SetTargetObject(this);
    OnAwake();
}

void GazeObject::OnFirstFrame() {
    if (startInteractable) SetInteractable();
    else SetNoninteractable();
    SetEnabled(false);
}

void GazeObject::Tick() { OnGazeStay(); }

} // namespace ZUNT::VR
