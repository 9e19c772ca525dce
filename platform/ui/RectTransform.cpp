/*
 * Computes rectangles from anchors, pivot and size, and keeps the Transform's local x and y in
 * step with them. Layout setters run through Change, which notes the old sizes, adopts outside
 * moves, makes the edit, writes positions down the tree and then notifies rectangles whose size
 * changed. Sizes are not cached: GetRect works them out up the parent chain on each call.
 */
#include "platform/ui/RectTransform.h"

#include <utility>

#include "platform/engine/SceneObject.h"

namespace Engine::UI {

namespace {

// Looks at direct children only, so a child without a RectTransform also cuts off the rectangles
// below it.
std::vector<RectTransform*> ChildRects(const Transform& transform) {
    std::vector<RectTransform*> out;
    for (Transform* child : transform.Children())
        if (auto* rect = child->Owner().GetComponent<RectTransform>()) out.push_back(rect);
    return out;
}

} // namespace

RectTransform& RectTransform::Require(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnCreate() {
    Adopt();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

// The parent's rectangle is measured from the parent's pivot. For a parent 200 wide with pivot
// 0.5, x runs from -100 to 100; anchors 0 to 1 with pivot 0.25 give the fraction 0.25 and the
// point -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    const Rect area = parent ? parent->GetRect() : Rect{};
    const Vector2 fraction = anchorMin + (anchorMax - anchorMin) * pivot;
    return area.Min() + area.Size() * fraction;
}

Rect RectTransform::GetRect() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2(0.0f);
    // With a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 10, the width is 200 * 0.5 + 10 =
    // 110; pivot 0.5 then puts the left edge at -55.
    const Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    const Vector2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::Adopt() const {
    const Vector3& local = GetTransform().LocalPosition();
    const Vector2 current(local.x, local.y);
    // An exact match with the last written position means nobody moved the Transform, so the
    // stored anchored position stands. The first call gets past this check because synced is still
    // false.
    if (synced && current == writtenLocal) return;
    anchoredPosition = current - AnchorReference();
    writtenLocal = current;
    synced = true;
}

void RectTransform::AdoptRecursive() {
    Adopt();
    for (RectTransform* child : ChildRects(GetTransform()))
        child->AdoptRecursive();
}

// Recording the written position in writtenLocal keeps the next Adopt from taking this write for
// an outside move.
void RectTransform::ApplyRecursive() {
    const Vector2 local = AnchorReference() + anchoredPosition;
    Transform& transform = GetTransform();
    transform.SetLocalPosition(Vector3(local.x, local.y, transform.LocalPosition().z));
    writtenLocal = local;
    synced = true;
    for (RectTransform* child : ChildRects(transform))
        child->ApplyRecursive();
}

namespace {

void CollectSizes(RectTransform& rect, std::vector<std::pair<Ref<RectTransform>, Vector2>>& out) {
    out.emplace_back(&rect, rect.GetRect().Size());
    for (RectTransform* child : ChildRects(rect.GetTransform()))
        CollectSizes(*child, out);
}

} // namespace

// Edits to layout fields belong inside this call, so that Transforms and listeners follow them.
template <class F> void RectTransform::Change(F&& change) {
    std::vector<std::pair<Ref<RectTransform>, Vector2>> before;
    CollectSizes(*this, before);
    // Must come before the edit: Adopt measures against the anchor reference, which the new
    // anchors, pivot or size would already have shifted.
    AdoptRecursive();
    change();
    ApplyRecursive();
    // Runs once the whole subtree is laid out, so listeners see final positions. The Refs cover
    // rectangles that a listener destroys on the way.
    for (const auto& [rect, size] : before)
        if (RectTransform* r = rect.Get(); r && r->GetRect().Size() != size) r->NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() {
    // Listeners are gathered before any is called, because a callback may add or remove components
    // and upset a loop over the live list. Each is checked again just before its call.
    std::vector<Ref<Component>> listeners;
    for (const auto& c : Owner().Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<IRectTransformDimensionsListener*>(c.get()))
            listeners.emplace_back(c.get());
    for (const Ref<Component>& ref : listeners)
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled())
            dynamic_cast<IRectTransformDimensionsListener*>(c)->OnRectTransformDimensionsChange();
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt();
    return anchoredPosition;
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    Change([&] { anchorMin = value; });
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    Change([&] { anchorMax = value; });
}
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    Change([&] {
        anchorMin = min;
        anchorMax = max;
    });
}
void RectTransform::SetPivot(const Vector2& value) {
    Change([&] { pivot = value; });
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    Change([&] { sizeDelta = value; });
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    Change([&] { anchoredPosition = value; });
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    Change([&] {
        const Vector2 shift = value - (anchoredPosition - sizeDelta * pivot);
        sizeDelta -= shift;
        anchoredPosition += shift * (Vector2(1.0f) - pivot);
    });
}

// The mirror case of SetOffsetMin: the size grows by the shift, and the pivot moves by its own
// fraction of it, which holds the lower-left corner still.
void RectTransform::SetOffsetMax(const Vector2& value) {
    Change([&] {
        const Vector2 shift = value - (anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot));
        sizeDelta += shift;
        anchoredPosition += shift * pivot;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->GetRect().Size()[i] : 0.0f;
    // Takes off what the anchors already span: for size 150 in a parent of 200 with anchors 0 to
    // 0.5, sizeDelta becomes 150 - 100 = 50.
    Change([&] { sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]); });
}

float RectTransform::LocalZ() const {
    return GetTransform().LocalPosition().z;
}

void RectTransform::SetLocalZ(float z) {
    Transform& transform = GetTransform();
    // Writing x and y back unchanged means Adopt sees no move.
    Vector3 local = transform.LocalPosition();
    local.z = z;
    transform.SetLocalPosition(local);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.YMax(), 0.0f), Vector3(r.XMax(), r.YMax(), 0.0f),
            Vector3(r.XMax(), r.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& transform = GetTransform();
    for (Vector3& c : corners)
        c = transform.TransformPoint(c);
    return corners;
}

void RectTransform::FlipLayoutOnAxis(RectTransform& rect, Axis axis, bool keepPositioning, bool recursive) {
    const int i = static_cast<int>(axis);
    rect.Change([&] {
        // Each child runs its own nested Change; this rectangle's ApplyRecursive afterwards writes
        // the subtree again with the final values.
        if (recursive)
            for (RectTransform* child : ChildRects(rect.GetTransform()))
                FlipLayoutOnAxis(*child, axis, false, true);
        rect.pivot[i] = 1.0f - rect.pivot[i];
        if (keepPositioning) return;
        rect.anchoredPosition[i] = -rect.anchoredPosition[i];
        // The two anchors trade places so that min stays below max: 0.1 to 0.4 becomes 0.6 to 0.9.
        const float min = rect.anchorMin[i];
        rect.anchorMin[i] = 1.0f - rect.anchorMax[i];
        rect.anchorMax[i] = 1.0f - min;
    });
}

void RectTransform::FlipLayoutAxes(RectTransform& rect, bool keepPositioning, bool recursive) {
    auto swap = [](Vector2& v) { std::swap(v.x, v.y); };
    rect.Change([&] {
        if (recursive)
            for (RectTransform* child : ChildRects(rect.GetTransform()))
                FlipLayoutAxes(*child, false, true);
        swap(rect.pivot);
        swap(rect.sizeDelta);
        if (keepPositioning) return;
        swap(rect.anchoredPosition);
        swap(rect.anchorMin);
        swap(rect.anchorMax);
    });
}

void DrivenRectTransformTracker::Add(const Object* driver, RectTransform* rect,
                                     DrivenTransformProperties properties) {
    if (rect) entries.push_back({driver, Ref<RectTransform>(rect), properties});
}

bool DrivenRectTransformTracker::IsDriven(const RectTransform* rect,
                                          DrivenTransformProperties properties) const {
    // Bits are joined over all entries for the rectangle, so properties added in separate calls,
    // even by different drivers, count together.
    unsigned driven = 0;
    for (const Entry& e : entries)
        if (e.rect.Get() == rect) driven |= static_cast<unsigned>(e.properties);
    const unsigned wanted = static_cast<unsigned>(properties);
    return rect && (driven & wanted) == wanted;
}

} // namespace Engine::UI
