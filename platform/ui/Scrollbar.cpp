/*
 * Holds a scroll value and a handle size, both in 0..1, and shows them by setting the handle's
 * anchors. Set clamps the input, and only a change in the stepped value makes it move the handle
 * and, if asked, call listeners. Move events along the bar's axis step the value when no neighbour
 * is found that way; other moves go to Selectable.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/AxisEventData.h"

namespace Engine::UI {

// The raw value is kept and rounded only on reading. With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and
// reads as 0.25; with 0 or 1 steps the value is continuous.
float Scrollbar::Value() const {
    if (numberOfSteps > 1)
        return std::round(value * static_cast<float>(numberOfSteps - 1)) /
               static_cast<float>(numberOfSteps - 1);
    return value;
}

void Scrollbar::Set(float input, bool sendCallback) {
    const float before = Value();
    value = std::clamp(input, 0.0f, 1.0f);
    // Compares stepped values: with 5 steps, going from 0.3 to 0.35 reads 0.25 both times, so
    // nothing is redrawn or sent.
    if (before == Value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(Value());
}

void Scrollbar::SetSize(float input) {
    size = std::clamp(input, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int input) {
    numberOfSteps = std::max(input, 0);
    Set(value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction input) {
    direction = input;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

Axis Scrollbar::GetAxis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                      : Axis::Vertical;
}

bool Scrollbar::ReverseValue() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::OnActivated() {
    Selectable::OnActivated();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const int axis = static_cast<int>(GetAxis());
    // The cross axis keeps anchors 0 to 1, so the handle spans its parent's full thickness there.
    Vector2 min(0.0f), max(1.0f);
    // The handle travels only the room its size leaves. With size 0.2 and value 0.25, movement is
    // 0.2: the anchors become 0.2 to 0.4, or 0.6 to 0.8 on a reversed bar.
    const float movement = std::clamp(Value(), 0.0f, 1.0f) * (1.0f - size);
    if (ReverseValue()) {
        min[axis] = 1.0f - movement - size;
        max[axis] = 1.0f - movement;
    } else {
        min[axis] = movement;
        max[axis] = movement + size;
    }
    handle->SetAnchors(min, max);
}

float Scrollbar::StepSize() const {
    return numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
}

void Scrollbar::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = GetAxis() == Axis::Horizontal;
    const float step = StepSize();
    // Moving towards the end the value grows to, unless the bar runs backwards.
    auto stepBy = [this, step](bool towardsEnd) {
        Set(Value() + ((towardsEnd != ReverseValue()) ? step : -step), true);
    };
    // A case that steps the value returns at once, so Selectable does not handle the same move
    // too; each break falls through to it.
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        if (horizontal && !FindSelectableOnLeft()) return stepBy(false);
        break;
    case MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight()) return stepBy(true);
        break;
    case MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp()) return stepBy(true);
        break;
    case MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown()) return stepBy(false);
        break;
    case MoveDirection::None:
        break;
    }
    Selectable::OnMove(eventData);
}

// Under automatic navigation a horizontal bar reports no left neighbour, which lets OnMove step
// the value instead of leaving the bar. The other three overrides do the same for their own axis.
Selectable* Scrollbar::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Automatic && GetAxis() == Axis::Horizontal) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Scrollbar::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Automatic && GetAxis() == Axis::Horizontal) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* Scrollbar::FindSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Automatic && GetAxis() == Axis::Vertical) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Scrollbar::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Automatic && GetAxis() == Axis::Vertical) return nullptr;
    return Selectable::FindSelectableOnDown();
}

} // namespace Engine::UI
