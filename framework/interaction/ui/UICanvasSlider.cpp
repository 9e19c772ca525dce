/*
 * Turns laser drags and navigation moves into a clamped value and shows it through the anchors of
 * the fill and handle rectangles. Changes to the value pass through Set, which clamps, redraws and
 * then notifies, while UpdateVisuals works the anchors out again from the stored value, bounds and
 * direction. The containers it needs are the parents of the two rectangles, cached by
 * UpdateCachedReferences, which has to run before UpdateVisuals whenever a rectangle is replaced.
 * A drag relies on the offset stored by the pointer press before it.
 */
#include "framework/interaction/ui/UICanvasSlider.h"

#include <algorithm>
#include <cmath>

#include "framework/interaction/ui/UICanvasButton.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/PointerEventData.h"

namespace ZUNT::VR {

using Engine::UI::RectTransform;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
int AxisIndex(UICanvasSlider::Axis axis) { return axis == UICanvasSlider::Axis::Horizontal ? 0 : 1; }
} // namespace

void UICanvasSlider::OnCreate() {
    Engine::UI::Selectable::OnCreate();
    // Only the target graphic may answer the laser; its own flag is left as the scene set it.
    const Engine::UI::Graphic* target = TargetGraphic();
    for (Engine::UI::Graphic* graphic : GetSceneObject()->GetComponentsInChildren<Engine::UI::Graphic>(true))
        if (graphic != target) graphic->raycastTarget = false;
}

void UICanvasSlider::OnActivated() {
    Engine::UI::Selectable::OnActivated();
    UpdateCachedReferences();
    // Sent without a callback, because activation only brings the stored value inside the bounds.
    Set(m_Value, false);
    // Set returns early when the value is unchanged, so the anchors have to be drawn here as well.
    UpdateVisuals();
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), true);
}

void UICanvasSlider::OnDeactivated() {
    m_Tracker.Clear();
    Engine::UI::Selectable::OnDeactivated();
    if (allowHovering) UICanvasSelectableSupport::SetHoverBoxEnabled(selectableCollider.Get(), false);
}

void UICanvasSlider::SetAllowedInput(bool allowPointing, bool allowHoveringValue) {
    UICanvasSelectableSupport::SetAllowedInput(*this, selectableCollider, allowPointing, allowHoveringValue);
    // Remembered because activation and deactivation read it to decide whether to switch the hover
    // box.
    allowHovering = allowHoveringValue;
}

void UICanvasSlider::fillRect(RectTransform* value) {
    m_FillRect = value;
    UpdateCachedReferences();
    UpdateVisuals();
}

void UICanvasSlider::handleRect(RectTransform* value) {
    m_HandleRect = value;
    UpdateCachedReferences();
    UpdateVisuals();
}

void UICanvasSlider::direction(Direction value) {
    m_Direction = value;
    UpdateVisuals();
}

// Set tells the listeners only if the new bound pushes the value. The redraw is needed even when
// it does not: with value 5 in 0 to 10, raising the minimum to 4 keeps the 5 but moves its
// position from 0.5 to about 0.17.
void UICanvasSlider::minValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void UICanvasSlider::maxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void UICanvasSlider::wholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float UICanvasSlider::value() const { return m_WholeNumbers ? std::nearbyint(m_Value) : m_Value; }

float UICanvasSlider::normalizedValue() const {
    // Bounds that are about equal would make the division below meaningless, so the slider then
    // reads as empty.
    if (Engine::Math::Approximately(m_MinValue, m_MaxValue)) return 0.0f;
    return Clamp01((value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

void UICanvasSlider::normalizedValue(float v) { value(m_MinValue + (m_MaxValue - m_MinValue) * Clamp01(v)); }

// Navigation moves one unit at a time with whole numbers, else a tenth of the range: bounds 0 to
// 50 give steps of 5.
float UICanvasSlider::stepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }

float UICanvasSlider::ClampValue(float input) const {
    // Reversed bounds from scene data still give a value between them instead of undefined clamping.
    float clamped = std::clamp(input, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    // In the default rounding mode halves go to the even neighbour, so 2.5 becomes 2 and 3.5
    // becomes 4.
    if (m_WholeNumbers) clamped = std::nearbyint(clamped);
    return clamped;
}

// Compares after clamping, so pushing further against a bound notifies nobody. The value and the
// visuals are updated before the callback, so a listener that reads the slider sees the new state.
void UICanvasSlider::Set(float input, bool sendCallback) {
    const float next = ClampValue(input);
    if (next == m_Value) return;
    m_Value = next;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged.Invoke(next);
}

// The old axis and reversal must be read before the direction is replaced, as both are derived
// from it. From LeftToRight to TopToBottom both flips run, the second along the new vertical axis;
// to BottomToTop only the axes are swapped.
void UICanvasSlider::SetDirection(Direction value, bool includeRectLayouts) {
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    direction(value);
    if (!includeRectLayouts) return;
    RectTransform* rect = GetSceneObject()->GetComponent<RectTransform>();
    if (!rect) return;
    if (axis() != oldAxis) RectTransform::FlipLayoutAxes(*rect, true, true);
    if (reverseValue() != oldReverse)
        RectTransform::FlipLayoutOnAxis(*rect, static_cast<Engine::UI::Axis>(AxisIndex(axis())), true, true);
}

Engine::Vector2 UICanvasSlider::RectTransformWorldToLocalPoint(const RectTransform& rectTransform,
                                                               const Engine::Vector3& worldPoint) {
    const Engine::Vector3 local = rectTransform.GetSceneObject()->GetTransform().InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

void UICanvasSlider::UpdateCachedReferences() {
    // Cleared first, so that a rectangle set to null leaves no image or container of the old one
    // behind.
    m_FillImage = {};
    m_FillContainerRect = {};
    if (RectTransform* fill = m_FillRect.Get()) {
        m_FillImage = fill->GetSceneObject()->GetComponent<Engine::UI::Image>();
        m_FillContainerRect = fill->ParentRect();
    }
    m_HandleContainerRect = {};
    if (RectTransform* handle = m_HandleRect.Get()) m_HandleContainerRect = handle->ParentRect();
}

// With a position of 0.3 from left to right, the fill spans the anchors 0 to 0.3 and the handle
// sits at 0.3. From right to left the fill spans 0.7 to 1 and the handle sits at 0.7. Across the
// other axis both stretch over the whole container.
void UICanvasSlider::UpdateVisuals() {
    const int a = AxisIndex(axis());
    const float shown = normalizedValue();
    m_Tracker.Clear();
    if (m_FillContainerRect && m_FillRect) {
        m_Tracker.Add(this, m_FillRect.Get(), Engine::UI::DrivenTransformProperties::Anchors);
        Engine::Vector2 anchorMin(0.0f), anchorMax(1.0f);
        Engine::UI::Image* image = m_FillImage.Get();
        // A filled image shows the value by its fill amount, so its anchors stay stretched over
        // the whole container.
        if (image && image->type == Engine::UI::Image::Type::Filled) {
            image->SetFillAmount(shown);
        } else if (reverseValue()) {
            anchorMin[a] = 1.0f - shown;
        } else {
            anchorMax[a] = shown;
        }
        m_FillRect->SetAnchors(anchorMin, anchorMax);
    }
    if (m_HandleContainerRect && m_HandleRect) {
        m_Tracker.Add(this, m_HandleRect.Get(), Engine::UI::DrivenTransformProperties::Anchors);
        Engine::Vector2 anchorMin(0.0f), anchorMax(1.0f);
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - shown : shown;
        m_HandleRect->SetAnchors(anchorMin, anchorMax);
    }
}

bool UICanvasSlider::MayDrag(const Engine::UI::PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == Engine::UI::PointerEventData::InputButton::Left;
}

void UICanvasSlider::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Engine::UI::Selectable::OnPointerDown(eventData);
    // Grabbing keeps the value: only a drag moves it, relative to the grab point.
    m_Offset = Engine::Vector2(0.0f);
    // The press is measured from the handle's own origin, even when it lands beside the handle, so
    // the first drag does not make the handle jump to the laser.
    if (m_HandleContainerRect && m_HandleRect)
        m_Offset = RectTransformWorldToLocalPoint(*m_HandleRect, eventData.pointerCurrentRaycast.worldPosition);
}

void UICanvasSlider::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

// Measures the hit from the container's lower corner, takes off the grab offset and divides by the
// length. With a container from -100 to 100, a hit at 20 and an offset of 10, this gives (20 + 100
// - 10) / 200 = 0.55, or 0.45 when reversed.
void UICanvasSlider::UpdateDrag(const Engine::UI::PointerEventData& eventData) {
    RectTransform* container = m_HandleContainerRect.Get();
    if (!container) return;
    const int a = AxisIndex(axis());
    const Engine::UI::Rect rect = container->GetRect();
    const float size = rect.Size()[a];
    // Written as a negation so that a NaN size is turned away along with zero and negative ones,
    // before the division.
    if (!(size > 0.0f)) return;
    Engine::Vector2 local = RectTransformWorldToLocalPoint(*container, eventData.pointerCurrentRaycast.worldPosition);
    local -= Engine::Vector2(rect.x, rect.y);
    local -= m_Offset;
    const float v = Clamp01(local[a] / size);
    normalizedValue(reverseValue() ? 1.0f - v : v);
}

void UICanvasSlider::OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) {
    // Without the threshold, the handle follows the laser from its first small movement.
    eventData.useDragThreshold = false;
}

// A move along the slider's axis steps the value only when there is no neighbour to go to on that
// side; all other moves go to the base class. Reversed sliders swap the sign, so Right lowers the
// value of a RightToLeft slider.
void UICanvasSlider::OnMove(Engine::UI::AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Engine::UI::Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    const float step = stepSize();
    switch (eventData.moveDir) {
    case Engine::UI::MoveDirection::Left:
        if (horizontal && !FindSelectableOnLeft())
            return Set(reverseValue() ? value() + step : value() - step, true);
        break;
    case Engine::UI::MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight())
            return Set(reverseValue() ? value() - step : value() + step, true);
        break;
    case Engine::UI::MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp()) return Set(reverseValue() ? value() - step : value() + step, true);
        break;
    case Engine::UI::MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown())
            return Set(reverseValue() ? value() + step : value() - step, true);
        break;
    case Engine::UI::MoveDirection::None: break;
    }
    Engine::UI::Selectable::OnMove(eventData);
}

// Automatic navigation reports no neighbour along the slider's own axis, which is what lets OnMove
// step the value. In the other modes the base class's answer stands, and a neighbour found there
// takes the move instead.
Engine::UI::Selectable* UICanvasSlider::FindSelectableOnLeft() const {
    if (navigation.mode == Engine::UI::Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
    return Engine::UI::Selectable::FindSelectableOnLeft();
}

Engine::UI::Selectable* UICanvasSlider::FindSelectableOnRight() const {
    if (navigation.mode == Engine::UI::Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
    return Engine::UI::Selectable::FindSelectableOnRight();
}

Engine::UI::Selectable* UICanvasSlider::FindSelectableOnUp() const {
    if (navigation.mode == Engine::UI::Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
    return Engine::UI::Selectable::FindSelectableOnUp();
}

Engine::UI::Selectable* UICanvasSlider::FindSelectableOnDown() const {
    if (navigation.mode == Engine::UI::Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
    return Engine::UI::Selectable::FindSelectableOnDown();
}

void UICanvasSlider::OnRectTransformDimensionsChange() {
    // An inactive slider can skip this, since OnActivated redraws it anyway.
    if (IsActive()) UpdateVisuals();
}

} // namespace ZUNT::VR
