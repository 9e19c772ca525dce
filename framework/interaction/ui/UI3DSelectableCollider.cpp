/*
 * Wraps one physics collider so that a control can measure it and switch it without knowing its
 * shape. CreateChild builds the object, box and wrapper in one go, while a wrapper placed in a
 * scene brings its own collider reference and is made a trigger on its first frame. Without a
 * collider, measuring gives zero and switching does nothing.
 */
#include "framework/interaction/ui/UI3DSelectableCollider.h"

#include "framework/interaction/ui/UI3DSelectable.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR {

// UI3DSelectable looks up its collider children by name in OnCreate only, so a child made after
// that is not picked up by the lookup.
UI3DSelectableCollider* UI3DSelectableCollider::CreateChild(Engine::SceneObject& control, const char* name, int layer,
                                                            const Engine::Vector3& size, UI3DSelectable* target) {
    Engine::SceneObject* child = control.GetWorld().CreateObject(name, &control);
    child->SetLayer(layer);
    auto* box = child->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    auto* collider = child->AddComponent<UI3DSelectableCollider>();
    collider->selectableCollider = box;
    collider->SetTargetSelectable(target);
    return collider;
}

void UI3DSelectableCollider::SetTargetSelectable(UI3DSelectable* selectable) { targetSelectable = selectable; }

void UI3DSelectableCollider::GetColliderDimensions(float& width, float& height) const {
    // Both outputs are cleared first so that a caller never reads stale values when there is no
    // collider.
    width = 0.0f;
    height = 0.0f;
    Engine::Collider* collider = selectableCollider.Get();
    if (!collider) return;
    if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(collider)) {
        width = sphere->Radius();
        height = sphere->Radius();
    } else if (auto* box = dynamic_cast<Engine::BoxCollider*>(collider)) {
        // The object's scale is not applied: a box of size (0.4, 0.2, 0.05) gives 0.4 and 0.2 even
        // under a parent scaled by 2.
        width = box->Size().x;
        height = box->Size().y;
    } else {
        const Engine::Vector3 size = collider->GetBounds().Size();
        width = size.x;
        height = size.y;
    }
}

void UI3DSelectableCollider::Enable() {
    if (selectableCollider) selectableCollider->SetEnabled(true);
}

void UI3DSelectableCollider::Disable() {
    if (selectableCollider) selectableCollider->SetEnabled(false);
}

void UI3DSelectableCollider::OnFirstFrame() {
    // CreateChild has already done this for its own box; this covers colliders set up as scene
    // data.
    if (selectableCollider) selectableCollider->SetTrigger(true);
}

} // namespace ZUNT::VR
