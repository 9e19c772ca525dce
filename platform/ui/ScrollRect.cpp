/*
 * Converts between the content's place and a normalised scroll position, and ties that position to
 * two optional scroll bars. Measurements are taken in the viewport's local space, one axis at a
 * time, with 0 for horizontal and 1 for vertical. Activation attaches the bar listeners and
 * deactivation detaches them. Each late pass first pushes size and value to the bars, then reports
 * a changed position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace Engine::UI {

void ScrollRect::SetContent(RectTransform* rect) { content = rect; }
void ScrollRect::SetViewport(RectTransform* rect) { viewport = rect; }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = Viewport();
    if (!c || !view) return {};
    // Starting from reversed infinities lets the first corner set both limits. Rotated content
    // gets the upright box that encloses its four corners.
    Vector2 min(INFINITY), max(-INFINITY);
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view->GetTransform().InverseTransformPoint(corner);
        min = glm::min(min, Vector2(p.x, p.y));
        max = glm::max(max, Vector2(p.x, p.y));
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float ScrollRect::NormalizedOn(int axis) const {
    const RectTransform* view = Viewport();
    if (!content || !view) return 0.0f;
    const Rect bounds = ContentBounds();
    const Rect sight = view->GetRect();
    const float hidden = bounds.Size()[axis] - sight.Size()[axis];
    if (hidden <= 0.0f) return sight.Min()[axis] > bounds.Min()[axis] ? 1.0f : 0.0f;
    // For content 300 tall in a viewport of 100, 200 is hidden; a content bottom 50 below the
    // viewport's gives 50 / 200 = 0.25.
    return (sight.Min()[axis] - bounds.Min()[axis]) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedOn(1);
}
float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedOn(0);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    RectTransform* view = Viewport();
    if (!c || !view) return;
    const Rect bounds = ContentBounds();
    const Rect sight = view->GetRect();
    const float hidden = bounds.Size()[axis] - sight.Size()[axis];
    // Solves NormalizedOn for the content's lower edge. The value is not clamped, so one outside
    // 0..1 moves the content past its ends.
    const float wantedMin = sight.Min()[axis] - value * hidden;
    const float shift = wantedMin - bounds.Min()[axis];
    if (std::fabs(shift) <= 1e-4f) return;
    Vector3 delta(0.0f);
    delta[axis] = shift;
    Transform& moved = c->GetTransform();
    // The shift is in viewport units, so it is turned into a world vector first. This moves the
    // Transform directly, and the content's RectTransform adopts the new place when next asked.
    moved.SetPosition(moved.Position() + view->GetTransform().TransformVector(delta));
}

void ScrollRect::Listen(Scrollbar* bar, int axis, int& listener) {
    if (!bar) return;
    // The callback holds a Ref, so it does nothing once the scroll rect is gone.
    Ref<ScrollRect> self(this);
    listener = bar->onValueChanged.AddListener([self, axis](float v) {
        ScrollRect* s = self.Get();
        // Keeps a bar that is being updated from the content from moving the content in turn.
        if (!s || s->updatingBars) return;
        s->SetNormalizedPosition(v, axis);
    });
}

void ScrollRect::Unlisten(Scrollbar* bar, int& listener) {
    if (bar && listener) bar->onValueChanged.RemoveListener(listener);
    // Zero stands for no listener, which makes a second call harmless.
    listener = 0;
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    // The id belongs to the old bar's event, so it is removed before the bar is replaced. On an
    // inactive component, OnActivated attaches the new bar later.
    Unlisten(verticalScrollbar.Get(), verticalListener);
    verticalScrollbar = bar;
    if (IsActiveAndEnabled()) Listen(bar, 1, verticalListener);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    Unlisten(horizontalScrollbar.Get(), horizontalListener);
    horizontalScrollbar = bar;
    if (IsActiveAndEnabled()) Listen(bar, 0, horizontalListener);
}

void ScrollRect::OnActivated() {
    Listen(verticalScrollbar.Get(), 1, verticalListener);
    Listen(horizontalScrollbar.Get(), 0, horizontalListener);
}

void ScrollRect::OnDeactivated() {
    Unlisten(verticalScrollbar.Get(), verticalListener);
    Unlisten(horizontalScrollbar.Get(), horizontalListener);
}

void ScrollRect::UpdateScrollbars() {
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    const Rect bounds = ContentBounds();
    const Rect sight = view->GetRect();
    updatingBars = true;
    auto update = [&](Scrollbar* bar, int axis) {
        if (!bar) return;
        const float extent = bounds.Size()[axis];
        // The visible share: a viewport of 100 over content of 300 gives about 0.33; content
        // without extent fills the bar.
        bar->SetSize(extent > 0.0f ? std::clamp(sight.Size()[axis] / extent, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(NormalizedOn(axis));
    };
    update(horizontalScrollbar.Get(), 0);
    update(verticalScrollbar.Get(), 1);
    updatingBars = false;
}

void ScrollRect::LateTick() {
    UpdateScrollbars();
    const Vector2 position = NormalizedPosition();
    if (position != lastPosition) {
        // The starting value (-1, -1) marks the first pass, which records the position without
        // raising the event.
        const bool first = lastPosition == Vector2(-1.0f);
        lastPosition = position;
        if (!first) onValueChanged.Invoke(position);
    }
}

} // namespace Engine::UI
