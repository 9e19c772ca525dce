/*
 * Turns pointer, selection and canvas-group changes into one visual state for a control and shows
 * it. The pointer and selection handlers update three flags and then call
 * EvaluateAndTransitionToSelectionState, which works out the state afresh and hands it to
 * DoStateTransition for a tint, sprite or animator trigger. The state itself is not stored, so the
 * flags must be updated before that call. Move events take a separate path: a FindSelectableOn
 * method picks a neighbour and Navigate passes it to the event as the new selection.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

const Color& ColorBlock::For(SelectionState state) const {
    switch (state) {
    case SelectionState::Highlighted:
        return highlightedColor;
    case SelectionState::Pressed:
        return pressedColor;
    case SelectionState::Disabled:
        return disabledColor;
    case SelectionState::Normal:
        break;
    }
    return normalColor;
}

const std::string& AnimationTriggers::For(SelectionState state) const {
    switch (state) {
    case SelectionState::Highlighted:
        return highlightedTrigger;
    case SelectionState::Pressed:
        return pressedTrigger;
    case SelectionState::Disabled:
        return disabledTrigger;
    case SelectionState::Normal:
        break;
    }
    return normalTrigger;
}

// --- settings -------------------------------------------------------------------

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // The flag is already cleared when the selection is dropped, so a handler that runs during
    // that call sees the control as not interactable.
    if (!interactable) {
        EventSystem* system = EventSystem::Current(GetWorld());
        if (system && system->CurrentSelectedGameObject() == &Owner()) system->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(Owner());
}

// The cached answer filters out group changes that leave interaction as it was, so they do not
// restart a transition. It covers the groups only; SetInteractable handles the control's own flag.
void Selectable::OnCanvasGroupChanged() {
    const bool allowed = CanvasGroup::AllowsInteraction(Owner());
    if (allowed == groupsAllowedInteraction) return;
    groupsAllowedInteraction = allowed;
    EvaluateAndTransitionToSelectionState();
}

// The order of the tests sets the priority: a control that is both selected and held down shows
// Pressed, and one that is not interactable shows Disabled whatever the pointer does.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (IsHighlighted()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// --- lifecycle ------------------------------------------------------------------

void Selectable::OnActivated() {
    // Groups may have changed while the control was inactive; without this refresh
    // OnCanvasGroupChanged would compare with an old answer.
    groupsAllowedInteraction = CanvasGroup::AllowsInteraction(Owner());
    EventSystem* system = EventSystem::Current(GetWorld());
    // Deactivation cleared this flag, so it is read back from the event system, where the object
    // may already be the current selection.
    hasSelection = system && system->CurrentSelectedGameObject() == &Owner();
    isPointerDown = false;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDeactivated() {
    InstantClearState();
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

// --- transitions ----------------------------------------------------------------

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!Owner().ActiveInHierarchy()) return;
    switch (transition) {
    case Transition::ColorTint:
        StartColorTween(colors.For(state) * colors.colorMultiplier, instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(state == SelectionState::Highlighted ? spriteState.highlightedSprite
                     : state == SelectionState::Pressed   ? spriteState.pressedSprite
                     : state == SelectionState::Disabled  ? spriteState.disabledSprite
                                                          : nullptr);
        break;
    case Transition::Animation:
        TriggerAnimation(animationTriggers.For(state));
        break;
    case Transition::None:
        break;
    }
}

// Applies the normal look directly, because DoStateTransition does nothing once the object is
// inactive in the hierarchy. The flags are cleared so that a later activation does not start from
// an old hover.
void Selectable::InstantClearState() {
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    switch (transition) {
    case Transition::ColorTint:
        StartColorTween(Color(1.0f), true);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(nullptr);
        break;
    case Transition::Animation:
        TriggerAnimation(animationTriggers.normalTrigger);
        break;
    case Transition::None:
        break;
    }
}

void Selectable::StartColorTween(const Color& target, bool instant) {
    if (Graphic* graphic = targetGraphic.Get())
        graphic->CrossFadeColor(target, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<SpriteAsset>& sprite) {
    if (Image* image = GetImage()) image->overrideSprite = sprite;
}

void Selectable::TriggerAnimation(const std::string& trigger) {
    if (transition != Transition::Animation || trigger.empty()) return;
    // Recorded before the animator is looked up, so LastAnimationTrigger also reports requests
    // that no animator could take.
    lastAnimationTrigger = trigger;
    Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled() || !animator->HasController()) return;
    // Only the newest state's trigger may stay pending, or an old one would fire after it.
    for (SelectionState s : {SelectionState::Normal, SelectionState::Highlighted, SelectionState::Pressed,
                             SelectionState::Disabled}) {
        const int id = Animator::StringToHash(animationTriggers.For(s));
        if (animator->HasParameter(id)) animator->ResetTrigger(id);
    }
    // Set after the loop, since the loop resets this trigger too.
    const int id = Animator::StringToHash(trigger);
    if (animator->HasParameter(id)) animator->SetTrigger(id);
}

// --- navigation -----------------------------------------------------------------

std::vector<Selectable*> Selectable::AllSelectables(const World& world) {
    std::vector<Selectable*> out;
    for (Selectable* s : world.FindObjectsOfType<Selectable>())
        if (s->IsActiveAndEnabled()) out.push_back(s);
    return out;
}

namespace {

/// The point where a ray from the rectangle's centre in localDirection leaves
/// it (the centre for an object without a rectangle), in local space.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 localDirection) {
    if (!rect) return Vector3(0.0f);
    const Rect r = rect->GetRect();
    // Dividing by the larger component brings it to 1 or -1, which lands on that side of the
    // rectangle; the other is scaled by its own side length. For a 200 by 100 rectangle centred on
    // the origin, (1, 0.5) gives (100, 25). A zero direction gives the centre.
    const float longest = std::max(std::fabs(localDirection.x), std::fabs(localDirection.y));
    if (longest > 0.0f) localDirection /= longest;
    const Vector2 p = r.Center() + r.Size() * localDirection * 0.5f;
    return Vector3(p.x, p.y, 0.0f);
}

Vector3 RectCenter(const Selectable& s) {
    const RectTransform* rect = s.GetComponent<RectTransform>();
    const Vector2 c = rect ? rect->GetRect().Center() : Vector2(0.0f);
    return s.GetTransform().TransformPoint(Vector3(c.x, c.y, 0.0f));
}

} // namespace

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    direction = Math::Normalize(direction);
    if (direction == Vector3(0.0f)) return nullptr;
    const Transform& transform = GetTransform();
    // The edge point is worked out in the control's own axes, so the world direction is rotated
    // back first; the scoring below stays in world space.
    const Vector3 local = Math::Inverse(transform.Rotation()) * direction;
    const Vector3 from =
        transform.TransformPoint(PointOnRectEdge(GetComponent<RectTransform>(), Vector2(local.x, local.y)));

    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* candidate : AllSelectables(GetWorld())) {
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->navigation.mode == Navigation::Mode::None)
            continue;
        const Vector3 toward = RectCenter(*candidate) - from;
        const float along = Math::Dot(direction, toward);
        // Drops candidates level with or behind the edge point. What passes has a non-zero
        // distance, so the division below is defined.
        if (along <= 0.0f) continue;
        // Equals the cosine of the angle divided by the distance, so both a sideways offset and a
        // longer way lower it. A centre 100 straight ahead scores 100 / 10000 = 0.01; one 60 ahead
        // and 80 aside is just as far but scores 60 / 10000 = 0.006 and loses. On a tie the first
        // one found stays.
        const float score = along / Math::SqrMagnitude(toward);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Explicit neighbours are returned as set, without the active and interactable checks of the
// search. Otherwise left means the control's own left: one turned a quarter counter-clockwise
// searches downwards in the world.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.Get();
    return navigation.AllowsHorizontal()
               ? FindSelectable(GetTransform().Rotation() * Vector3(-1.0f, 0.0f, 0.0f))
               : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.Get();
    return navigation.AllowsHorizontal()
               ? FindSelectable(GetTransform().Rotation() * Vector3(1.0f, 0.0f, 0.0f))
               : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
    return navigation.AllowsVertical() ? FindSelectable(GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f))
                                       : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
    return navigation.AllowsVertical()
               ? FindSelectable(GetTransform().Rotation() * Vector3(0.0f, -1.0f, 0.0f))
               : nullptr;
}

// With no target, or an inactive one, the event is left untouched and the selection stays.
// Interactability is not tested here, which matters for explicit neighbours.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target && target->IsActive()) eventData.SetSelectedObject(&target->Owner());
}

void Selectable::Select() {
    EventSystem* system = EventSystem::Current(GetWorld());
    if (!system || system->AlreadySelecting()) return;
    system->SetSelectedGameObject(&Owner());
}

// --- events -----------------------------------------------------------------------

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        Navigate(eventData, FindSelectableOnLeft());
        break;
    case MoveDirection::Right:
        Navigate(eventData, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(eventData, FindSelectableOnUp());
        break;
    case MoveDirection::Down:
        Navigate(eventData, FindSelectableOnDown());
        break;
    case MoveDirection::None:
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* system = eventData.GetEventSystem())
            system->SetSelectedGameObject(&Owner(), eventData);
    }
    // Set even when the control is not interactable: the state remains Disabled, but if the
    // control becomes interactable while the pointer is still held inside, it shows Pressed.
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Only the button that starts a press may end it; releasing another one meanwhile changes
    // nothing.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // isPointerDown is kept, so dragging out drops Pressed and dragging back in with the button
    // still held shows it again.
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

} // namespace Engine::UI
