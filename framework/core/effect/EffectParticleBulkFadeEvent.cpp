/*
 * Fades particle systems through one tweener whose range is fixed at 0 to 1 on creation; the fade
 * type only picks the direction and the end to reset to.
 */
#include "framework/core/effect/EffectParticleBulkFadeEvent.h"

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void EffectParticleBulkFadeEvent::OnCreate() {
    tweener = GetComponent<ParticleBulkAlphaTweener>();
    if (ParticleBulkAlphaTweener* t = tweener.Get()) t->SetFromToValues(0.0f, 1.0f);
}

bool EffectParticleBulkFadeEvent::IsDone() const {
    const ParticleBulkAlphaTweener* t = tweener.Get();
    // A missing tweener counts as done, so nothing waits for it.
    return !t || !t->IsPlaying();
}

void EffectParticleBulkFadeEvent::OnExecute() {
    ParticleBulkAlphaTweener* t = tweener.Get();
    if (!t) return;
    // Read on every run, so a changed duration applies from the next fade.
    t->SetDurationSecs(fadeDurationSecs);
    if (fadeType == FadeType::FadeOut)
        t->PlayReverse();
    else
        t->PlayForward();
}

void EffectParticleBulkFadeEvent::OnResetState() {
    ParticleBulkAlphaTweener* t = tweener.Get();
    if (!t) return;
    if (fadeType == FadeType::FadeOut)
        t->SkipToEnd();
    else
        t->ResetToBeginning();
}

} // namespace ZUNT::VR
