/*
 * Switches a star between still, twinkling and hidden by driving three optional tweens; a missing
 * one is skipped. Show sets the twinkle picture's state on each call, whereas StopTwinkle touches
 * only the tweens.
 */
#include "game/foundation/ui/TwinkleStar.h"

namespace ZUNT::VR::Morv {

namespace {

void StopIfPlaying(Tweener* tweener) {
    if (tweener && tweener->IsPlaying()) tweener->Stop(false);
}

void PlayForward(Tweener* tweener) {
    if (tweener) tweener->PlayForward();
}

} // namespace

void TwinkleStar::Show(bool isTwinkle) {
    Owner().SetActive(true);
    if (Engine::SceneObject* twinkle = twinkleObject.Get()) twinkle->SetActive(isTwinkle);
    if (isTwinkle) {
        PlayForward(baseStarScaleTweener.Get());
        PlayForward(twinkleScaleTweener.Get());
        PlayForward(twinkleImageAlphaTweener.Get());
    } else {
        // The tweens stop before the base scale is reset, so a running one cannot overwrite it.
        StopTwinkle();
        if (ScaleTweener* base = baseStarScaleTweener.Get()) base->ResetToBeginning();
    }
}

void TwinkleStar::StopTwinkle() {
    StopIfPlaying(baseStarScaleTweener.Get());
    StopIfPlaying(twinkleScaleTweener.Get());
    StopIfPlaying(twinkleImageAlphaTweener.Get());
}

void TwinkleStar::Hide() {
    StopTwinkle();
    Owner().SetActive(false);
}

} // namespace ZUNT::VR::Morv
