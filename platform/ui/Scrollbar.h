#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI {

/// A bar whose handle shows a position (value, 0..1) and the visible share of
/// the scrolled content (size, 0..1). The handle's anchors are driven: along
/// the bar's axis they span size at value × (1 − size) from the start end.
/// Move events along the axis step the value when there is no neighbour that way.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;

    /// With more than one step, the value snaps to the nearest step.
    float Value() const;
    /// Clamped to 0..1; listeners hear a change.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return size; }
    /// Clamped to 0..1.
    void SetSize(float value);
    /// 0 or 1 for a continuous bar.
    int NumberOfSteps() const { return numberOfSteps; }
    void SetNumberOfSteps(int value);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Axis GetAxis() const;
    /// True for RightToLeft and TopToBottom.
    bool ReverseValue() const;

    void OnMove(AxisEventData& eventData) override;
    /// With automatic navigation a bar has no neighbours along its own axis.
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

protected:
    void OnActivated() override;

private:
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    float StepSize() const;

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float value = 0.0f;
    float size = 0.2f;
    int numberOfSteps = 0;
};

} // namespace Engine::UI
