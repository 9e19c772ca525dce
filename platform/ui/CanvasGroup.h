#pragma once

#include "platform/engine/Component.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

/// Settings shared by a subtree of canvas elements: transparency, whether its
/// controls take input and whether its graphics answer ray casts. A group's
/// settings combine with those of the groups above it unless it ignores its
/// parent groups; only enabled groups on active objects count.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    /// Clamped to 0..1.
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// Whether the groups on the object and above it let its controls take input.
    static bool AllowsInteraction(const SceneObject& object);
    /// Whether the groups on the object and above it let its graphics answer ray casts.
    static bool AllowsRaycasts(const SceneObject& object);
    /// The product of the alphas of the groups on the object and above it.
    static float AlphaInHierarchy(const SceneObject& object);

protected:
    void OnActivated() override { NotifyChanged(); }
    void OnDeactivated() override { NotifyChanged(); }

private:
    /// Lets the controls below bring their visual state in line at once.
    void NotifyChanged();

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Engine::UI
