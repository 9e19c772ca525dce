#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/ui/EventHandlers.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Graphic;
class Image;
class Selectable;

/// The visual states of a control.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

/// How a control shows its state.
enum class Transition { None, ColorTint, SpriteSwap, Animation };

/// Tints of the colour-tint transition, multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    /// Seconds (unscaled) a tint change takes.
    float fadeDuration = 0.1f;

    const Color& For(SelectionState state) const;
};

/// Sprites of the sprite-swap transition; the normal state shows the image's own sprite.
struct SpriteState {
    std::shared_ptr<SpriteAsset> highlightedSprite;
    std::shared_ptr<SpriteAsset> pressedSprite;
    std::shared_ptr<SpriteAsset> disabledSprite;
};

/// Animator triggers of the animation transition.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";

    const std::string& For(SelectionState state) const;
};

/// How move events find a control's neighbours.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    /// Neighbours of the explicit mode.
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    bool AllowsHorizontal() const { return mode == Mode::Horizontal || mode == Mode::Automatic; }
    bool AllowsVertical() const { return mode == Mode::Vertical || mode == Mode::Automatic; }
};

/// Base of the canvas controls: the interactable flag (combined with the
/// canvas groups above), the visual state and its transition, selection by
/// pointer and by navigation.
///
/// State: Disabled while not interactable; Pressed while a pointer that is
/// inside the control holds it down; Highlighted while it is selected or a
/// pointer is inside; else Normal. Every change of those inputs calls
/// DoStateTransition with the state, instantly on activation.
class Selectable : public Component,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Navigation navigation;

    /// The graphic that is tinted or swapped; defaults to the graphic on the control's object.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    /// The target graphic when it is an image.
    Image* GetImage() const;

    /// The control's own flag.
    bool Interactable() const { return interactable; }
    /// Clearing it deselects the control when it is selected.
    void SetInteractable(bool value);
    /// The own flag and every canvas group above letting controls take input.
    virtual bool IsInteractable() const;
    /// Active and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }

    SelectionState CurrentSelectionState() const;
    /// Makes this control the current event system's selection.
    void Select();

    /// The best control in a world direction from this one's edge: among the
    /// active, interactable controls with navigation, those ahead of the edge
    /// point, scored by closeness along the direction (dot / squared distance).
    Selectable* FindSelectable(Vector3 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    /// Every active and enabled control of the world, in creation order.
    static std::vector<Selectable*> AllSelectables(const World& world);

    // --- events ---------------------------------------------------------------
    /// Moves the selection to the neighbour in the event's direction.
    void OnMove(AxisEventData& eventData) override;
    /// A primary press selects the control (unless it has no navigation) and presses it.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    /// Told by a canvas group above when its settings change.
    void OnCanvasGroupChanged();

    /// The last animator trigger the animation transition asked for (empty when none).
    const std::string& LastAnimationTrigger() const { return lastAnimationTrigger; }

protected:
    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

    /// Shows a state: tint, sprite or animator trigger by the transition kind.
    virtual void DoStateTransition(SelectionState state, bool instant);
    /// Drops pointer and selection state and shows the normal look at once (on deactivation).
    virtual void InstantClearState();

    bool IsHighlighted() const { return hasSelection || isPointerInside; }
    bool IsPressed() const { return IsActive() && isPointerInside && isPointerDown; }
    bool HasSelection() const { return hasSelection; }
    /// Selects the control through the event record when it is active.
    void Navigate(AxisEventData& eventData, Selectable* target);
    /// Shows the state the control is in now, unless it is inactive.
    void EvaluateAndTransitionToSelectionState();

    void StartColorTween(const Color& target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<SpriteAsset>& sprite);
    /// Sets the trigger on the animator of the control's object (after resetting
    /// the other states' triggers); triggers the controller lacks are skipped.
    virtual void TriggerAnimation(const std::string& trigger);

private:
    Ref<Graphic> targetGraphic;
    bool interactable = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    bool groupsAllowedInteraction = true;
    std::string lastAnimationTrigger;
};

} // namespace Engine::UI
