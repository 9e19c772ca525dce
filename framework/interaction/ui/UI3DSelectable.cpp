/*
 * Finds the two named collider children once at creation, switches them on and off together, and
 * turns navigation moves into a change of selection. OnCreate stores both references before it
 * calls OnAwake, so a subclass can use them there. EnableColliders and DisableColliders set the
 * flag that IsActive reads; it starts false, so the control counts as inactive until
 * EnableColliders has run. A collider that was not found leaves an empty reference, which the
 * methods here check before use.
 */
#include "framework/interaction/ui/UI3DSelectable.h"

#include "framework/core/Debug.h"
#include "framework/core/Utils.h"
#include "framework/interaction/ui/UI3DSelectableCollider.h"

namespace ZUNT::VR {

Engine::Transform* UI3DSelectable::CacheTransform() {
    // The transform lives as long as its object, and so as long as this component.
    if (!cacheTransform) cacheTransform = &GetSceneObject()->GetTransform();
    return cacheTransform;
}

void UI3DSelectable::OnCreate() {
    pointCollider = FindSelectableCollider(POINT_COLLIDER_NAME, allowPointing);
    hoverCollider = FindSelectableCollider(HOVER_COLLIDER_NAME, allowHovering);
    OnAwake();
}

Engine::Ref<UI3DSelectableCollider> UI3DSelectable::FindSelectableCollider(const char* childName, bool allowed) {
    Engine::Transform* child = Utils::FindChild(*CacheTransform(), childName);
    UI3DSelectableCollider* collider = child ? child->Owner().GetComponent<UI3DSelectableCollider>() : nullptr;
    if (!collider) {
        // A control without both colliders cannot take input; it stays inert instead of failing later.
        DEBUG_LOG_ERROR("UI3DSelectable {0} has no {1} with a UI3DSelectableCollider", GetSceneObject()->Name(),
                        childName);
        return {};
    }
    // Only the child object is switched off; the reference is still returned, so the dimensions of
    // a disallowed collider can be read.
    if (!allowed) child->Owner().SetActive(false);
    return Engine::Ref<UI3DSelectableCollider>(collider);
}

// The flag follows the last Enable or Disable call, not the colliders found: it is true after
// EnableColliders even if neither input is allowed.
bool UI3DSelectable::IsActive() const { return IsActiveAndEnabled() && collidersEnabled; }

void UI3DSelectable::GetHoverColliderDimensions(float& width, float& height) const {
    width = height = 0.0f;
    if (hoverCollider) hoverCollider->GetColliderDimensions(width, height);
}

void UI3DSelectable::GetPointColliderDimensions(float& width, float& height) const {
    width = height = 0.0f;
    if (pointCollider) pointCollider->GetColliderDimensions(width, height);
}

void UI3DSelectable::EnableColliders() {
    // The allow flags are tested again here because a disallowed collider still has a valid
    // reference.
    if (allowHovering && hoverCollider) hoverCollider->Enable();
    if (allowPointing && pointCollider) pointCollider->Enable();
    collidersEnabled = true;
}

void UI3DSelectable::DisableColliders() {
    // No allow test is needed to switch off, so a flag cleared while the colliders were on cannot
    // leave one enabled.
    if (hoverCollider) hoverCollider->Disable();
    if (pointCollider) pointCollider->Disable();
    collidersEnabled = false;
}

void UI3DSelectable::Navigate(Engine::UI::AxisEventData& eventData) {
    Engine::SceneObject* next = nullptr;
    switch (eventData.moveDir) {
    case Engine::UI::MoveDirection::Left: next = navigateLeftObject.Get(); break;
    case Engine::UI::MoveDirection::Up: next = navigateUpObject.Get(); break;
    case Engine::UI::MoveDirection::Right: next = navigateRightObject.Get(); break;
    case Engine::UI::MoveDirection::Down: next = navigateDownObject.Get(); break;
    case Engine::UI::MoveDirection::None: break;
    }
    // With no neighbour on that side, or direction None, the event is left untouched and the
    // selection stays.
    if (next) eventData.SetSelectedObject(next);
}

void UI3DSelectable::OnSelect(Engine::UI::BaseEventData&) {}
void UI3DSelectable::OnDeselect(Engine::UI::BaseEventData&) {}
void UI3DSelectable::OnMove(Engine::UI::AxisEventData&) {}
void UI3DSelectable::OnPointerDown(Engine::UI::PointerEventData&) {}
void UI3DSelectable::OnPointerUp(Engine::UI::PointerEventData&) {}
void UI3DSelectable::OnSubmit(Engine::UI::BaseEventData&) {}

} // namespace ZUNT::VR
