/*
 * Switches the collider that a hand overlaps, and on the first frame makes it a trigger on the
 * grabbable layer, the one the manager's overlap mask selects.
 */
#include "framework/interaction/objects/GrabCollider.h"

#include "framework/core/Layers.h"
#include "framework/interaction/objects/GrabbableObject.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void GrabCollider::Enable() {
    if (grabCollider) grabCollider->SetEnabled(true);
}

void GrabCollider::Disable() {
    if (grabCollider) grabCollider->SetEnabled(false);
}

void GrabCollider::OnFirstFrame() {
    if (!grabCollider) return;
    grabCollider->Owner().SetLayer(Layers::GrabbableObject);
    grabCollider->SetTrigger(true);
}

} // namespace ZUNT::VR
