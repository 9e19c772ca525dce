/*
 * Combines the settings of nested groups on demand by walking from an object up to the root or to
 * a group that ignores its parents. Only changes to interactability, to parent handling or to the
 * enabled state are pushed down to the controls below; alpha and ray-cast blocking are just read
 * at the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

namespace {

/// Visits the enabled groups from the object upwards until one ignores its
/// parents; the visitor returns false to stop early.
template <class Visit> void ForEachGroup(const SceneObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>()) {
            // A disabled group is passed over entirely, so its ignore flag does not end the walk
            // either.
            if (!group->IsActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            // The flag takes effect after the loop, so other groups on the same object still
            // count.
            stop |= group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts = value;
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups == value) return;
    ignoreParentGroups = value;
    NotifyChanged();
}

void CanvasGroup::NotifyChanged() {
    if (!Owner().ActiveInHierarchy()) return;
    for (Selectable* s : Owner().GetComponentsInChildren<Selectable>())
        s->OnCanvasGroupChanged();
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        allowed = g.Interactable();
        // The first group that refuses ends the walk, so one refusal outweighs any number of
        // permissions.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        allowed = g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

float CanvasGroup::AlphaInHierarchy(const SceneObject& object) {
    float product = 1.0f;
    ForEachGroup(object, [&product](const CanvasGroup& g) {
        // Alphas of 0.5 on the object and 0.5 above it give 0.25.
        product *= g.Alpha();
        return true;
    });
    return product;
}

} // namespace Engine::UI
