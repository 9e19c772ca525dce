/*
 * Shows a scene object once, adds up frame time and hides the object when the sum crosses its
 * duration. The shown flag survives hiding, so a second Show does nothing until Reset.
 */
#include "game/fishing/fish/FishingFishNoticeMarker.h"

#include "framework/core/tween/OneShotTweenerGroup.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

void FishingFishNoticeMarker::OnCreate() { Owner().SetActive(false); }

void FishingFishNoticeMarker::Show(Action onFinish) {
    if (shown) return;
    shown = true;
    Owner().SetActive(true);
    elapsedTime = 0.0f;
    if (OneShotTweenerGroup* tweener = showTweener.Get())
        tweener->PlayForward(std::move(onFinish));
    else if (onFinish)
        onFinish();
}

void FishingFishNoticeMarker::Hide(Action onFinish) {
    // The animation can outlast the marker, so the callback holds a Ref and checks it; onFinish
    // runs either way.
    Engine::Ref<FishingFishNoticeMarker> self(this);
    auto finish = [self, onFinish = std::move(onFinish)] {
        if (FishingFishNoticeMarker* marker = self.Get()) marker->Owner().SetActive(false);
        if (onFinish) onFinish();
    };
    if (OneShotTweenerGroup* tweener = hideTweener.Get())
        tweener->PlayForward(std::move(finish));
    else
        finish();
}

void FishingFishNoticeMarker::Tick() {
    const float dt = GetWorld().time.deltaTime;
    // True only in the frame that crosses duration: with 3.0, a step from 2.99 to 3.01 hides once.
    if (elapsedTime < duration && elapsedTime + dt >= duration) Hide();
    elapsedTime += dt;
}

} // namespace ZUNT::VR::Morv
