/*
 * Turns touchpad movement into vertical scrolling and controls when the scroll bar shows. Each
 * Tick either follows the finger, coasts on the remaining speed or counts idle time towards the
 * fade. While touched, the frame's movement goes into a small ring buffer whose mean becomes the
 * coasting speed on release. Activation and deactivation both reset position, motion and idle
 * time, so nothing carries over between showings.
 */
#include "game/foundation/ui/UIScrollRectTouchControl.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/foundation/ui/TouchpadInput.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR::Morv {

using Engine::Vector2;
using Engine::UI::RectTransform;

void UIScrollRectTouchControl::OnCreate() {
    if (!scrollRect) scrollRect = GetComponent<Engine::UI::ScrollRect>();
    ClearPool();
}

// Without this, speeds from an earlier drag would count towards the next release.
void UIScrollRectTouchControl::ClearPool() {
    velocityAveragePool.fill(0.0f);
    poolIndex = 0;
}

void UIScrollRectTouchControl::ShowScrollBar() {
    if (UICanvasGroupAlphaTweener* fade = scrollBarFadeTweener.Get()) {
        fade->ResetToBeginning();
        fade->Stop(false);
    }
}

void UIScrollRectTouchControl::ResetValues() {
    if (Engine::UI::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(1.0f);
    ClearPool();
    currentVelocity = 0.0f;
    ShowScrollBar();
    fadeScrollBarWaitSecs = 0.0f;
}

// An anchored y of 0 shows the top of the content and range shows its end. With range 300, y 290
// and a movement of 20 upwards, y stops at 300.
void UIScrollRectTouchControl::MoveContent(float range) {
    RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    p.y += currentDirection ? -currentVelocity : currentVelocity;
    p.y = Engine::Math::Clamp(p.y, 0.0f, range);
    content->SetAnchoredPosition(p);
}

void UIScrollRectTouchControl::Tick() {
    Engine::UI::ScrollRect* view = scrollRect.Get();
    RectTransform* content = view ? view->Content() : nullptr;
    RectTransform* viewport = view ? view->Viewport() : nullptr;
    if (!content || !viewport) return;
    const float range = content->Height() - viewport->Height();
    // Content that fits in the viewport has nothing to scroll.
    if (range <= 0.0f) return;

    const float dt = GetWorld().time.deltaTime;
    const TouchpadBinding* touchpad = CurrentTouchpad();
    const bool touched = touchpad && touchpad->AnyInput();
    const UICanvasWindow* served = window.Get();
    const bool interactable = !served || served->Interactable();

    if (interactable) {
        if (touched) {
            if (touchpad->Pressed()) ClearPool();
            const float d = touchpad->TouchDeltaPosition().y;
            if (d == 0.0f) {
                // A resting finger stops the content, and the 0 still enters the pool, so pausing
                // before release shortens the coasting: 10, 10, 0, 0, 0 averages 4.
                currentVelocity = 0.0f;
            } else {
                // A positive delta gives true, which lowers the content's y; invertScrollDirection
                // flips that.
                currentDirection = (d >= 0.0f) != invertScrollDirection;
                // This is the distance for this frame, already scaled by dt, so MoveContent
                // applies it unchanged.
                currentVelocity = std::fabs(d) * velocity * dt;
                MoveContent(range);
            }
            velocityAveragePool[static_cast<size_t>(poolIndex)] = currentVelocity;
            poolIndex = (poolIndex + 1) % VELOCITY_POOL_SIZE;
            averageVelocity = std::accumulate(velocityAveragePool.begin(), velocityAveragePool.end(), 0.0f) /
                              static_cast<float>(VELOCITY_POOL_SIZE);
            // The mean replaces the last sample, so one jerky frame at release does not decide the
            // coasting speed.
            if (touchpad->Released()) currentVelocity = averageVelocity;
        } else if (currentVelocity > 0.0f) {
            // The floor at 0 keeps coasting from turning into movement the other way.
            currentVelocity = std::max(0.0f, currentVelocity - deceleration * dt);
            MoveContent(range);
        }

        if (fadeScrollBarWaitDurationSecs <= 0.0f) return;
        if (!touched && !(currentVelocity > 0.0f)) {
            fadeScrollBarWaitSecs += dt;
            UICanvasGroupAlphaTweener* fade = scrollBarFadeTweener.Get();
            const Engine::UI::CanvasGroup* bar = fade ? fade->Target() : nullptr;
            // A fade already running is not restarted, and a bar already at alpha 0 is left alone.
            if (fade && fadeScrollBarWaitSecs >= fadeScrollBarWaitDurationSecs && !fade->IsPlaying() && bar &&
                bar->Alpha() > 0.0f)
                fade->PlayForward();
            return;
        }
    }

    // Not taking input, or scrolling: the bar is fully shown and the idle time restarts.
    UICanvasGroupAlphaTweener* fade = scrollBarFadeTweener.Get();
    const Engine::UI::CanvasGroup* bar = fade ? fade->Target() : nullptr;
    if (bar && bar->Alpha() < 1.0f) ShowScrollBar();
    fadeScrollBarWaitSecs = 0.0f;
}

} // namespace ZUNT::VR::Morv
