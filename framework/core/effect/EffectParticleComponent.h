#pragma once

#include "framework/core/effect/EffectComponent.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace ZUNT::VR {

/// An effect that is a particle system with the systems below it. A stop ends
/// emission; the effect plays on until the last particle has died. When the
/// system stops emitting by itself, the on-stop events run then (once).
class EffectParticleComponent : public EffectComponent {
public:
    Engine::Ref<Engine::ParticleSystem> ps;

    void Play() override;
    void Stop() override;
    /// Finds the system and switches its play-on-creation off, so it plays only when told.
    void Initialize() override;
    bool IsPlaying() override;
    void OnUpdate() override;
};

} // namespace ZUNT::VR
