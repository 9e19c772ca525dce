/*
 * Switches a touchable object's collider on and off, and on the first frame makes it a trigger on
 * the layer that TouchableObjectManager searches for hand overlaps.
 */
#include "framework/interaction/objects/TouchCollider.h"

#include "framework/core/Layers.h"
#include "framework/interaction/objects/TouchableObject.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void TouchCollider::Enable() {
    if (touchCollider) touchCollider->SetEnabled(true);
}

void TouchCollider::Disable() {
    if (touchCollider) touchCollider->SetEnabled(false);
}

void TouchCollider::OnFirstFrame() {
    if (!touchCollider) return;
    touchCollider->Owner().SetLayer(Layers::TouchableObject);
    touchCollider->SetTrigger(true);
}

} // namespace ZUNT::VR
