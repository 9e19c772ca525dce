/*
 * Switches a control's hover box on and off without touching the object's own active state, and
 * does nothing when neither the template nor the lookup in OnCreate supplied a box.
 */
#include "framework/interaction/ui/UICanvasSelectableCollider.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void UICanvasSelectableCollider::OnCreate() {
    if (!selectableCollider) selectableCollider = GetComponent<Engine::BoxCollider>();
}

void UICanvasSelectableCollider::Enable() {
    if (Engine::BoxCollider* box = selectableCollider.Get()) box->SetEnabled(true);
}

void UICanvasSelectableCollider::Disable() {
    if (Engine::BoxCollider* box = selectableCollider.Get()) box->SetEnabled(false);
}

} // namespace ZUNT::VR
