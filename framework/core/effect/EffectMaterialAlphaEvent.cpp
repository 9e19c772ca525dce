/*
 * Drives one material alpha tweener as an effect's side event, with the reverse flag choosing both
 * the play direction and the matching start state.
 */
#include "framework/core/effect/EffectMaterialAlphaEvent.h"

namespace ZUNT::VR {

bool EffectMaterialAlphaEvent::IsDone() const {
    const MaterialAlphaTweener* t = tweener.Get();
    // Without a tweener the event counts as done, so a waiting stop is not held up.
    return !t || !t->IsPlaying();
}

void EffectMaterialAlphaEvent::OnExecute() {
    MaterialAlphaTweener* t = tweener.Get();
    if (!t) return;
    if (reverse)
        t->PlayReverse();
    else
        t->PlayForward();
}

void EffectMaterialAlphaEvent::OnResetState() {
    MaterialAlphaTweener* t = tweener.Get();
    if (!t) return;
    if (reverse)
        t->SkipToEnd();
    else
        t->ResetToBeginning();
}

} // namespace ZUNT::VR
