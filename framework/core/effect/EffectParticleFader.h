#pragma once

#include "framework/core/tween/MaterialAlphaTweener.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace ZUNT::VR {

/// Fades one particle system out on request, as EffectParticleSingularFadeOutEvent does.
class EffectParticleFader : public Engine::Component {
public:
    enum class FadeMode { Fixed = 0, Lifetime = 1 };

    // --- scene data -----------------------------------------------------------
    FadeMode fadeMode = FadeMode::Fixed;

    // --- found on creation ------------------------------------------------------
    Engine::Ref<MaterialAlphaTweener> tweener;
    Engine::Ref<Engine::ParticleSystem> ps;
    float maxDurationSecs = 0.0f;

    FadeMode EffectFadeMode() const { return fadeMode; }
    bool IsDone() const;
    void ResetFadeValue();
    void Fade();

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR
