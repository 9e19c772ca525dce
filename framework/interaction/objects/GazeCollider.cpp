/*
 * Switches the collider that stands in for a gaze object, and on the first frame makes it a
 * trigger on the gaze layer, the one the manager's ray mask selects.
 */
#include "framework/interaction/objects/GazeCollider.h"

#include "framework/core/Layers.h"
#include "framework/interaction/objects/GazeObject.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void GazeCollider::Enable() {
    if (gazeCollider) gazeCollider->SetEnabled(true);
}

void GazeCollider::Disable() {
    if (gazeCollider) gazeCollider->SetEnabled(false);
}

void GazeCollider::OnFirstFrame() {
    if (!gazeCollider) return;
    gazeCollider->Owner().SetLayer(Layers::GazeObject);
    gazeCollider->SetTrigger(true);
}

} // namespace ZUNT::VR
