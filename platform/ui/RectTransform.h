#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Rect.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };

/// Told when the rectangle of its object changes size (its own settings or a
/// parent's relayout). Components on the rect transform's object implement it.
class IRectTransformDimensionsListener {
public:
    virtual ~IRectTransformDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

/// The rectangle of a canvas element, laid out inside its parent's rectangle.
/// It sits next to the object's Transform and drives that transform's local x
/// and y: the pivot lies at the anchor reference point plus the anchored
/// position. Moving the Transform directly is allowed; the anchored position
/// then follows the new local position. The Transform's local z is left alone.
///
/// The anchor reference point is the point of the anchor rectangle (anchorMin
/// to anchorMax within the parent's rectangle) at the pivot's fraction. The
/// rectangle's size is the anchor rectangle's size plus sizeDelta.
class RectTransform : public Component {
public:
    /// The object's rect transform, added when it has none.
    static RectTransform& Require(SceneObject& object);

    const Vector2& AnchorMin() const { return anchorMin; }
    const Vector2& AnchorMax() const { return anchorMax; }
    const Vector2& Pivot() const { return pivot; }
    const Vector2& SizeDelta() const { return sizeDelta; }
    /// The pivot's offset from the anchor reference point, in the parent's units.
    Vector2 AnchoredPosition() const;
    /// The lower-left corner's offset from the lower-left anchor.
    Vector2 OffsetMin() const;
    /// The upper-right corner's offset from the upper-right anchor.
    Vector2 OffsetMax() const;

    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    /// Makes the rectangle `size` long on the axis without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The local depth: the Transform's local z.
    float LocalZ() const;
    void SetLocalZ(float z);

    /// The rectangle in this object's local space (the pivot is the origin).
    Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }

    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space.
    std::array<Vector3, 4> GetWorldCorners() const;

    /// The parent's rect transform; null at a root of the layout (laid out in a zero-size parent).
    RectTransform* ParentRect() const;

    /// Mirrors the layout on one axis. With keepPositioning only the pivot is
    /// mirrored; otherwise the anchors and anchored position are mirrored within
    /// the parent as well. Children (when recursive) are mirrored within this rectangle.
    static void FlipLayoutOnAxis(RectTransform& rect, Axis axis, bool keepPositioning, bool recursive);
    /// Swaps the horizontal and vertical layout: pivot and size always, anchors
    /// and anchored position unless keepPositioning. Children (when recursive) fully.
    static void FlipLayoutAxes(RectTransform& rect, bool keepPositioning, bool recursive);

protected:
    void OnCreate() override;

private:
    Vector2 AnchorReference() const;
    /// Takes over a local position that someone else wrote to the Transform,
    /// for this rectangle and the ones below it, before the layout changes.
    void AdoptRecursive();
    void Adopt() const;
    /// Writes the layout into the Transforms of this rectangle and those below.
    void ApplyRecursive();
    template <class F> void Change(F&& change);
    void NotifyDimensionsChanged();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // The layout owns the Transform's local x and y; when they differ from what
    // was last written, the Transform was moved from outside and wins.
    mutable Vector2 anchoredPosition{0.0f, 0.0f};
    mutable Vector2 writtenLocal{0.0f, 0.0f};
    mutable bool synced = false;
};

/// Which layout values of a rect transform a component drives.
enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    AnchorMinX = 1u << 2,
    AnchorMinY = 1u << 3,
    AnchorMaxX = 1u << 4,
    AnchorMaxY = 1u << 5,
    SizeDeltaX = 1u << 6,
    SizeDeltaY = 1u << 7,
    PivotX = 1u << 8,
    PivotY = 1u << 9,
    Anchors = AnchorMinX | AnchorMinY | AnchorMaxX | AnchorMaxY,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// The record a control keeps of the layout values it drives on other
/// rectangles (a slider drives its fill's and handle's anchors). Headless
/// nothing is locked; the record only answers what is driven.
class DrivenRectTransformTracker {
public:
    void Add(const Object* driver, RectTransform* rect, DrivenTransformProperties properties);
    void Clear() { entries.clear(); }
    /// Whether every one of the properties of rect is driven through this tracker.
    bool IsDriven(const RectTransform* rect, DrivenTransformProperties properties) const;
    int Count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry {
        const Object* driver;
        Ref<RectTransform> rect;
        DrivenTransformProperties properties;
    };
    std::vector<Entry> entries;
};

} // namespace Engine::UI
