#pragma once

#include "framework/core/effect/EffectEvent.h"
#include "framework/core/tween/MaterialAlphaTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace ZUNT::VR {

/// A side event that fades one particle system out with the material alpha
/// tweener of its own object: over the tweener's own duration (Fixed, and a
/// stop then waits for the fade), or over what is left of the newest live
/// particle's life, at most that duration (Lifetime).
class EffectParticleSingularFadeOutEvent : public EffectEvent {
public:
    enum class FadeMode { Fixed = 0, Lifetime = 1 };

    // --- scene data -----------------------------------------------------------
    FadeMode fadeMode = FadeMode::Fixed;

    // --- found on creation ------------------------------------------------------
    Engine::Ref<MaterialAlphaTweener> tweener;
    Engine::Ref<Engine::ParticleSystem> ps;
    /// The tweener's duration as it was found.
    float maxDurationSecs = 0.0f;

    FadeMode EffectFadeMode() const { return fadeMode; }

    bool IsDone() const override;
    void OnExecute() override;
    void OnResetState() override;

    /// The fade itself, shared with EffectParticleFader: in Lifetime mode the
    /// duration becomes the newest live particle's remaining life (at most
    /// maxDurationSecs; unchanged without particles), then the tweener plays forward.
    static void Fade(const Engine::ParticleSystem* ps, MaterialAlphaTweener& tweener, bool lifetimeMode,
                     float maxDurationSecs);

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR
