/*
 * Joins the engine's toggle to the interface through which a window hands its input settings to
 * its controls. A window calls SetAllowedInput and SetSubmitControl, which replace the scene
 * values of allowHovering and submitOn.
 */
#pragma once

#include <string>

#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Toggle.h"

namespace ZUNT::VR {

/// A canvas toggle for VR with the button's pointing, hovering and state
/// tweeners; in Gamepad mode it can switch itself on when selected.
class UICanvasToggle : public Engine::UI::Toggle, public IUICanvasSelectable {
public:
    // --- scene data -----------------------------------------------------------
    bool isOnBySelected = false;
    // Decides whether activation and deactivation switch the hover box.
    bool allowHovering = false;
    // Only kept and reported here; the toggle's own methods do not act on it.
    UIMotionControllerSubmitControl submitOn = UIMotionControllerSubmitControl::Press;
    Engine::Ref<UICanvasSelectableCollider> selectableCollider;
    // Optional: without it, state changes play no tweener.
    Engine::Ref<UITweenerContainer> tweener;
    // Names looked up in the tweener container, one for each look of the toggle. They matter only
    // while the transition is None, and an empty name skips the tween for its state.
    std::string normalTweener = "Normal";
    std::string highlightedTweener = "Highlighted";
    std::string pressedTweener = "Pressed";
    std::string disabledTweener = "Disabled";

    // --- IUICanvasSelectable ----------------------------------------------------
    void SetAllowedInput(bool allowPointing, bool allowHovering) override;
    void SetSubmitControl(UIMotionControllerSubmitControl value) override { submitOn = value; }
    bool AllowHovering() const override { return allowHovering; }
    bool AllowPointing() const override;
    UIMotionControllerSubmitControl MotionControllerSubmitOn() const override { return submitOn; }

    void DisableChildRaycastTargeting();
    void PlayUITweener(const std::string& name, bool instant);

    void OnSelect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void DoStateTransition(Engine::UI::SelectionState state, bool instant) override;
    void InstantClearState() override;
};

} // namespace ZUNT::VR
