#pragma once

#include <array>

#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/interaction/ui/UICanvasWindow.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

namespace ZUNT::VR::Morv {

/// Scrolls a canvas scroll view vertically with the touchpad while its window
/// takes input: a drag moves the content, releasing keeps it moving at the
/// mean speed of the last five frames and it slows down; the scroll bar fades
/// out after a while without scrolling and comes back at the next touch.
class UIScrollRectTouchControl : public Engine::Component {
public:
    static constexpr int VELOCITY_POOL_SIZE = 5;

    // --- scene data -----------------------------------------------------------
    /// The scroll view; the one on this object when unset.
    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    /// Content movement per unit of touch movement and second.
    float velocity = 1.0f;
    /// Loss of the coasting speed per second.
    float deceleration = 1.0f;
    bool invertScrollDirection = false;
    /// Idle seconds before the scroll bar fades; 0 or less never fades it.
    float fadeScrollBarWaitDurationSecs = 0.0f;
    Engine::Ref<UICanvasGroupAlphaTweener> scrollBarFadeTweener;
    /// The window served; scrolling only while it is interactable (always without one).
    Engine::Ref<UICanvasWindow> window;

    // --- state ----------------------------------------------------------------
    float currentVelocity = 0.0f;
    /// True moves the content's anchored y down (toward the top of the content).
    bool currentDirection = false;
    float averageVelocity = 0.0f;
    std::array<float, VELOCITY_POOL_SIZE> velocityAveragePool{};
    int poolIndex = 0;
    float fadeScrollBarWaitSecs = 0.0f;

    /// Content to the top, no motion, scroll bar fully shown.
    void ResetValues();

protected:
    void OnCreate() override;
    void OnActivated() override { ResetValues(); }
    void OnDeactivated() override { ResetValues(); }
    void Tick() override;

private:
    void ClearPool();
    /// Moves the content by currentVelocity in currentDirection within its scroll range.
    void MoveContent(float range);
    /// The fade put back at its beginning and stopped (bar fully shown).
    void ShowScrollBar();
};

} // namespace ZUNT::VR::Morv
