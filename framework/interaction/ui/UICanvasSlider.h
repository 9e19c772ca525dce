/*
 * Keeps a slider's scene data together with the references and drag state derived from it at run
 * time. The setters for rectangles, direction, bounds and rounding redraw the slider, and those
 * that can change the value go through the virtual Set, so an override sees these changes too.
 * Direction is the single source for the axis and the reversal, which are worked out on each call
 * and not stored.
 */
#pragma once

#include "framework/interaction/ui/UICanvasSelectableCollider.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace ZUNT::VR {

/// A canvas slider for VR: its value is dragged by the laser's hit point on
/// the canvas (relative to where the handle was grabbed), stepped by
/// navigation, and shown by anchoring a fill and a handle rectangle.
class UICanvasSlider : public Engine::UI::Selectable,
                       public Engine::UI::IDragHandler,
                       public Engine::UI::IInitializePotentialDragHandler,
                       public Engine::UI::IRectTransformDimensionsListener {
public:
    // Names the way in which the value grows, so RightToLeft has its minimum at the right end. It
    // splits into an axis and a reversal: TopToBottom gives Vertical and true, BottomToTop gives
    // Vertical and false.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    // Selects the vector component to work on, x for Horizontal and y for Vertical.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    using SliderEvent = Engine::UI::UIEvent<float>;

    // --- scene data -----------------------------------------------------------
    bool allowHovering = false;
    // Its box follows the slider's activation only while allowHovering is set.
    Engine::Ref<UICanvasSelectableCollider> selectableCollider;

    Engine::UI::RectTransform* fillRect() const { return m_FillRect.Get(); }
    void fillRect(Engine::UI::RectTransform* value);
    Engine::UI::RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void handleRect(Engine::UI::RectTransform* value);
    Direction direction() const { return m_Direction; }
    void direction(Direction value);
    float minValue() const { return m_MinValue; }
    void minValue(float value);
    float maxValue() const { return m_MaxValue; }
    void maxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void wholeNumbers(bool value);
    // Rounds on reading when whole numbers are on, so it can differ from the stored field until
    // Set has run.
    float value() const;
    void value(float input) { Set(input); }
    // Measured from minValue whatever the direction, so 3 within 2 to 6 gives 0.25 on a reversed
    // slider too.
    float normalizedValue() const;
    // Limits its input to 0 to 1 and notifies like any other change: 0.5 within 2 to 6 sets 4.
    void normalizedValue(float value);
    SliderEvent& onValueChanged() { return m_OnValueChanged; }
    void onValueChanged(SliderEvent value) { m_OnValueChanged = std::move(value); }
    float stepSize() const;
    bool reverseValue() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    Axis axis() const {
        return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                              : Axis::Vertical;
    }

    void Set(float input) { Set(input, true); }
    virtual void Set(float input, bool sendCallback);
    float ClampValue(float input) const;
    // With includeRectLayouts false only the fill and handle anchors change, and the slider's own
    // rectangle keeps its layout.
    void SetDirection(Direction value, bool includeRectLayouts);
    void SetAllowedInput(bool allowPointing, bool allowHovering);
    // Drops the local z, leaving a point in the rectangle's plane measured from its transform's
    // origin.
    static Engine::Vector2 RectTransformWorldToLocalPoint(const Engine::UI::RectTransform& rectTransform,
                                                          const Engine::Vector3& worldPoint);

    // --- events -----------------------------------------------------------------
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;
    void OnMove(Engine::UI::AxisEventData& eventData) override;
    Engine::UI::Selectable* FindSelectableOnLeft() const override;
    Engine::UI::Selectable* FindSelectableOnRight() const override;
    Engine::UI::Selectable* FindSelectableOnUp() const override;
    Engine::UI::Selectable* FindSelectableOnDown() const override;
    void OnRectTransformDimensionsChange() override;

    /// What the slider drives on the fill and handle rectangles.
    const Engine::UI::DrivenRectTransformTracker& Tracker() const { return m_Tracker; }

protected:
    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool MayDrag(const Engine::UI::PointerEventData& eventData) const;
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(const Engine::UI::PointerEventData& eventData);

    Engine::Ref<Engine::UI::RectTransform> m_FillRect;
    Engine::Ref<Engine::UI::RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    // Clamped again on activation and whenever a bound changes, because the bounds can move past
    // it.
    float m_Value = 0.0f;
    SliderEvent m_OnValueChanged;
    Engine::Ref<Engine::UI::Image> m_FillImage;
    // Anchors are fractions of the parent's size, so a fill or handle without a parent rectangle
    // is left alone.
    Engine::Ref<Engine::UI::RectTransform> m_FillContainerRect;
    Engine::Ref<Engine::UI::RectTransform> m_HandleContainerRect;
    // The last press in the handle's local space, zero without a handle; each drag subtracts it
    // from the hit point.
    Engine::Vector2 m_Offset{0.0f};
    // Emptied and filled again at each redraw, and emptied on deactivation so the anchors are no
    // longer claimed.
    Engine::UI::DrivenRectTransformTracker m_Tracker;
};

} // namespace ZUNT::VR
