#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

class RectTransform;
class Scrollbar;

/// A scroll view: a content rectangle seen through a viewport. Positions are
/// normalised over the part of the content that does not fit: vertical 1
/// shows the top, 0 the bottom; horizontal 0 the left edge, 1 the right. The
/// content is moved by the game (or by setting a position); in the late pass
/// the scroll bars take the position and visible share, and onValueChanged
/// hears a position that changed since the last pass. Moving a scroll bar
/// scrolls the content.
class ScrollRect : public Component {
public:
    UIEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* rect);
    /// The viewport; the scroll rect's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rect);

    Scrollbar* VerticalScrollbar() const { return verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);
    Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);

    /// When the content fits, 1 while the content's bottom lies below the
    /// viewport's, else 0.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    /// When the content fits, 1 while the content's left lies left of the viewport's, else 0.
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(const Vector2& value);

    /// The content's bounds in the viewport's local space.
    Rect ContentBounds() const;

protected:
    void LateTick() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    float NormalizedOn(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars();
    void Listen(Scrollbar* bar, int axis, int& listener);
    void Unlisten(Scrollbar* bar, int& listener);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalScrollbar;
    Ref<Scrollbar> horizontalScrollbar;
    int verticalListener = 0;
    int horizontalListener = 0;
    Vector2 lastPosition{-1.0f};
    bool updatingBars = false;
};

} // namespace Engine::UI
