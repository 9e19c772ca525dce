/*
 * Fades a particle system by playing its object's material alpha tweener forward. Creation looks
 * up both components, and execution hands them to the static fade step. Without a tweener,
 * executing does nothing and the event counts as done.
 */
#include "framework/core/effect/EffectParticleSingularFadeOutEvent.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace ZUNT::VR {

void EffectParticleSingularFadeOutEvent::OnCreate() {
    ps = GetComponent<Engine::ParticleSystem>();
    tweener = GetComponent<MaterialAlphaTweener>();
    // Read once here, because a Lifetime fade overwrites the tweener's duration and later fades
    // still need the original limit.
    if (const MaterialAlphaTweener* t = tweener.Get()) maxDurationSecs = t->DurationSecs();
    if (fadeMode == FadeMode::Fixed) requiresWaitOnStop = true;
}

void EffectParticleSingularFadeOutEvent::Fade(const Engine::ParticleSystem* ps, MaterialAlphaTweener& tweener,
                                              bool lifetimeMode, float maxDurationSecs) {
    if (lifetimeMode && ps) {
        std::vector<Engine::Particle> buffer(static_cast<size_t>(std::max(0, ps->maxParticles)));
        const int count = ps->GetParticles(buffer);
        // With a limit of 2 s, 0.5 s of life left gives a 0.5 s fade, and 3 s left gives 2 s.
        if (count > 0)
            tweener.SetDurationSecs(std::min(buffer[static_cast<size_t>(count - 1)].remainingLifetime, maxDurationSecs));
    }
    tweener.PlayForward();
}

bool EffectParticleSingularFadeOutEvent::IsDone() const {
    const MaterialAlphaTweener* t = tweener.Get();
    return !t || !t->IsPlaying();
}

void EffectParticleSingularFadeOutEvent::OnExecute() {
    if (MaterialAlphaTweener* t = tweener.Get()) Fade(ps.Get(), *t, fadeMode == FadeMode::Lifetime, maxDurationSecs);
}

void EffectParticleSingularFadeOutEvent::OnResetState() {
    if (MaterialAlphaTweener* t = tweener.Get()) t->ResetToBeginning();
}

} // namespace ZUNT::VR
