#pragma once

#include <string>

#include "framework/core/sound/SoundEventContainer.h"
#include "framework/core/tween/UITweenerContainer.h"
#include "framework/interaction/ui/IUICanvasSelectable.h"
#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// A canvas button for VR: pointed at through its target graphic only,
/// touched through a hover box on a child, per-state tweeners when it has no
/// built-in transition, an optional graphic to tint instead of the target,
/// and select and submit sounds.
class UICanvasButton : public Engine::UI::Button, public IUICanvasSelectable {
public:
    // --- scene data -----------------------------------------------------------
    bool allowHovering = false;
    UIMotionControllerSubmitControl submitOn = UIMotionControllerSubmitControl::Press;
    /// Looked up by SetAllowedInput when not set.
    Engine::Ref<UICanvasSelectableCollider> selectableCollider;
    Engine::Ref<UITweenerContainer> tweener;
    std::string normalTweener = "Normal";
    std::string highlightedTweener = "Highlighted";
    std::string pressedTweener = "Pressed";
    std::string disabledTweener = "Disabled";
    /// Tinted or swapped instead of the target graphic, which stays the ray-cast one.
    Engine::Ref<Engine::UI::Graphic> visualGraphicOverride;
    std::string playOnSelect = "PlayOnSelect";
    std::string playOnSubmit = "PlayOnSubmit";
    /// The first one on the button's object or below it when not set.
    Engine::Ref<SoundEventContainer> soundEventContainer;

    // --- IUICanvasSelectable ----------------------------------------------------
    void SetAllowedInput(bool allowPointing, bool allowHovering) override;
    void SetSubmitControl(UIMotionControllerSubmitControl value) override { submitOn = value; }
    bool AllowHovering() const override { return allowHovering; }
    bool AllowPointing() const override;
    UIMotionControllerSubmitControl MotionControllerSubmitOn() const override { return submitOn; }

    /// Only the target graphic answers the laser.
    void DisableChildRaycastTargeting();
    /// Jumps the named tweener to its end when instant, else plays it.
    void PlayUITweener(const std::string& name, bool instant);
    void PlaySE(const std::string& eventName);

    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void DoStateTransition(Engine::UI::SelectionState state, bool instant) override;
    void InstantClearState() override;
};

/// The pieces the canvas button and toggle share.
namespace UICanvasSelectableSupport {

void SetAllowedInput(Engine::UI::Selectable& control, Engine::Ref<UICanvasSelectableCollider>& selectableCollider,
                     bool allowPointing, bool allowHovering);
bool AllowPointing(const Engine::UI::Selectable& control);
void DisableChildRaycastTargeting(Engine::UI::Selectable& control);
void PlayUITweener(UITweenerContainer* tweener, const std::string& name, bool instant);
/// The tweener name of a state; empty for a state without one.
const std::string& StateTweener(Engine::UI::SelectionState state, const std::string& normal,
                                const std::string& highlighted, const std::string& pressed,
                                const std::string& disabled);
void SetHoverBoxEnabled(UICanvasSelectableCollider* selectableCollider, bool enabled);

} // namespace UICanvasSelectableSupport

} // namespace ZUNT::VR
