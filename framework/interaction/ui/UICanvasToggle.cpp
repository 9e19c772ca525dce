/*
 * Adds hovering, state tweeners and selection by gamepad to the engine's toggle, leaving most of
 * the shared work to UICanvasSelectableSupport. Each override runs the base toggle's version first
 * and then its own addition. The tweeners stand in for the built-in transitions, so they play only
 * when the transition is set to None.
 */
#include "framework/interaction/ui/UICanvasToggle.h"

#include "framework/interaction/ui/UIManagerInput.h"
#include "framework/interaction/ui/UICanvasButton.h"

namespace ZUNT::VR {

void UICanvasToggle::OnCreate() {
    Engine::UI::Toggle::OnCreate();
    DisableChildRaycastTargeting();
}

void UICanvasToggle::OnActivated() {
    Engine::UI::Toggle::OnActivated();
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), true);
}

void UICanvasToggle::OnDeactivated() {
    Engine::UI::Toggle::OnDeactivated();
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), false);
}

void UICanvasToggle::SetAllowedInput(bool allowPointing, bool allowHoveringValue) {
    UICanvasSelectableSupport::SetAllowedInput(*this, selectableCollider, allowPointing, allowHoveringValue);
    // Stored for OnActivated and OnDeactivated, which leave the hover box alone while this is
    // false.
    allowHovering = allowHoveringValue;
}

bool UICanvasToggle::AllowPointing() const { return UICanvasSelectableSupport::AllowPointing(*this); }

void UICanvasToggle::DisableChildRaycastTargeting() { UICanvasSelectableSupport::DisableChildRaycastTargeting(*this); }

void UICanvasToggle::PlayUITweener(const std::string& name, bool instant) {
    UICanvasSelectableSupport::PlayUITweener(tweener.Get(), name, instant);
}

void UICanvasToggle::DoStateTransition(Engine::UI::SelectionState state, bool instant) {
    Engine::UI::Toggle::DoStateTransition(state, instant);
    if (transition == Engine::UI::Transition::None && tweener) {
        const std::string& name = UICanvasSelectableSupport::StateTweener(state, normalTweener, highlightedTweener,
                                                                          pressedTweener, disabledTweener);
        // A state with an empty tweener name plays nothing, so the look of the state before it
        // stays.
        if (!name.empty()) PlayUITweener(name, instant);
    }
}

void UICanvasToggle::InstantClearState() {
    Engine::UI::Toggle::InstantClearState();
    // Clearing goes straight to the normal look, with the instant flag set.
    if (transition == Engine::UI::Transition::None && tweener) PlayUITweener(normalTweener, true);
}

void UICanvasToggle::OnSelect(Engine::UI::BaseEventData& eventData) {
    Engine::UI::Toggle::OnSelect(eventData);
    // A toggle that is already on is left as it is, so selecting it again neither switches it off
    // nor sets it a second time.
    if (!isOnBySelected || IsOn()) return;
    // The hub's mode through the world's input seam, so a scripted input side counts too.
    Engine::World* world = Engine::World::Current();
    if (world && UIManagerInput::Of(*world)->CurrentInputMode() == InputMode::Gamepad) SetIsOn(true);
}

} // namespace ZUNT::VR
