/*
 * Fades one particle system's material by passing its tweener to the shared fade-out code, with
 * the mode deciding whether the fade goes by lifetime.
 */
#include "framework/core/effect/EffectParticleFader.h"

#include "framework/core/effect/EffectParticleSingularFadeOutEvent.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void EffectParticleFader::OnCreate() {
    ps = GetComponent<Engine::ParticleSystem>();
    tweener = GetComponent<MaterialAlphaTweener>();
    // Taken once, on creation: later changes to the tweener's duration do not alter the maximum
    // that Fade passes on.
    if (const MaterialAlphaTweener* t = tweener.Get()) maxDurationSecs = t->DurationSecs();
}

bool EffectParticleFader::IsDone() const {
    const MaterialAlphaTweener* t = tweener.Get();
    return !t || !t->IsPlaying();
}

void EffectParticleFader::ResetFadeValue() {
    if (MaterialAlphaTweener* t = tweener.Get()) t->ResetToBeginning();
}

void EffectParticleFader::Fade() {
    if (MaterialAlphaTweener* t = tweener.Get())
        EffectParticleSingularFadeOutEvent::Fade(ps.Get(), *t, fadeMode == FadeMode::Lifetime, maxDurationSecs);
}

} // namespace ZUNT::VR
