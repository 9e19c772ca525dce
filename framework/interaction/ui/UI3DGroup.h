#pragma once

#include <vector>

#include "framework/interaction/ui/UIGroup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

class UI3DSelectable;

/// A menu made of world-space controls. Its controls' colliders are on only
/// while the group is interactable, so nothing can be pointed at or touched
/// during a transition.
class UI3DGroup : public UIGroup {
public:
    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> defaultSelectedObject;
    bool rememberLastSelectedObject = true;
    bool allowNavigationRepeat = true;
    bool overrideCancelOnSubmitWithoutSelection = false;
    bool cancelOnSubmitWithoutSelection = false;
    Engine::Ref<Engine::SceneObject> lastSelectedObject;
    /// Every control on the group's object and below it, collected once at creation.
    std::vector<Engine::Ref<UI3DSelectable>> selectables;

    Engine::SceneObject* DefaultSelectedObject() const override { return defaultSelectedObject.Get(); }
    bool RememberLastSelectedObject() const override { return rememberLastSelectedObject; }
    Engine::SceneObject* LastSelectedObject() const override { return lastSelectedObject.Get(); }
    void SetLastSelectedObject(Engine::SceneObject* value) override { lastSelectedObject = value; }
    bool AllowNavigationRepeat() const override { return allowNavigationRepeat; }
    bool HasPointableSelectable() const override;
    /// The farthest control from the camera; -1 without controls.
    float MaxPointerDistance() const override;
    bool CancelOnSubmitWithoutSelection() const override;

    void OnAwake() override;
    void SetInteractable() override;
    void SetNoninteractable() override;
};

} // namespace ZUNT::VR
