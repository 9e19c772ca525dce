/*
 * Chains two tweens into one page change: the first Play moves and fades the page out, its
 * callback refreshes the content at alpha 0, and a second Play brings the page back. Slide does
 * not test switching itself, so callers need to check IsSwitching first.
 */
#include "game/guidance/windows/FishingCatchPageSlider.h"

#include <memory>

namespace ZUNT::VR::Morv {

void FishingCatchPageSlider::Play(const Engine::Vector3& from, const Engine::Vector3& to, float alphaFrom, float alphaTo,
                                  std::function<void()> then) {
    // The fade gets no callback; the position tween alone decides when a stage ends.
    if (UICanvasGroupAlphaTweener* alpha = alphaTweener.Get()) {
        alpha->SetFromToValues(alphaFrom, alphaTo);
        alpha->ResetToBeginning();
        alpha->PlayForward();
    }
    PositionTweener* position = positionTweener.Get();
    if (!position) {
        // Without a slide the page changes at once.
        then();
        return;
    }
    position->SetFromToValues(from, to);
    position->ResetToBeginning();
    position->PlayForward(std::move(then));
}

void FishingCatchPageSlider::Slide(bool next, std::function<void()> refresh) {
    const Engine::Vector3 rest(0.0f);
    const Engine::Vector3 left(-SLIDE_DISTANCE, 0.0f, 0.0f);
    const Engine::Vector3 right(SLIDE_DISTANCE, 0.0f, 0.0f);
    switching = true;
    // For a next page x runs from 0 to -20, then from 20 back to 0. The callbacks capture this, so
    // the slider must outlive both tweens.
    Play(rest, next ? left : right, 1.0f, 0.0f, [this, next, refresh = std::move(refresh), rest, left, right] {
        refresh();
        Play(next ? right : left, rest, 0.0f, 1.0f, [this] { switching = false; });
    });
}

} // namespace ZUNT::VR::Morv
