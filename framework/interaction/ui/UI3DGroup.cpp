/*
 * Answers pointer and cancel questions for a menu from the controls below it, and switches their
 * colliders together with the group. OnAwake builds the list that the other methods walk, skipping
 * references that have become null.
 */
#include "framework/interaction/ui/UI3DGroup.h"

#include <algorithm>

#include "framework/core/camera/CameraManager.h"
#include "framework/interaction/ui/UI3DSelectable.h"
#include "framework/interaction/ui/UIManager.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

bool UI3DGroup::HasPointableSelectable() const {
    for (const auto& ref : selectables)
        if (const UI3DSelectable* s = ref.Get(); s && s->AllowPointing()) return true;
    return false;
}

float UI3DGroup::MaxPointerDistance() const {
    if (selectables.empty()) return -1.0f;
    Engine::Vector3 camera = CameraManager::Instance()->CameraPosition();
    // Stays -1 when no listed control is alive or has a transform; controls at 2 and 3.5 units
    // give 3.5.
    float best = -1.0f;
    for (const auto& ref : selectables)
        if (UI3DSelectable* s = ref.Get())
            if (Engine::Transform* t = s->CacheTransform()) best = std::max(best, glm::length(t->Position() - camera));
    return best;
}

bool UI3DGroup::CancelOnSubmitWithoutSelection() const {
    if (overrideCancelOnSubmitWithoutSelection) return cancelOnSubmitWithoutSelection;
    // The group's own setting wins when overridden; otherwise the manager decides, and without one
    // the answer is false.
    UIManager* manager = UIManager::Existing();
    return manager && manager->CancelOnSubmitWithoutSelection();
}

void UI3DGroup::OnAwake() {
    // Cleared first so that a repeated call leaves no duplicates; controls added later are not
    // picked up.
    selectables.clear();
    for (UI3DSelectable* s : Owner().GetComponentsInChildren<UI3DSelectable>(true)) selectables.emplace_back(s);
}

void UI3DGroup::SetInteractable() {
    interactable = true;
    for (const auto& ref : selectables)
        if (UI3DSelectable* s = ref.Get()) s->EnableColliders();
}

void UI3DGroup::SetNoninteractable() {
    UIGroup::SetNoninteractable();
    for (const auto& ref : selectables)
        if (UI3DSelectable* s = ref.Get()) s->DisableColliders();
}

} // namespace ZUNT::VR
