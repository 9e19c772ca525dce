#pragma once

#include "framework/core/effect/EffectEvent.h"
#include "framework/core/tween/ParticleBulkAlphaTweener.h"
#include "platform/engine/Ref.h"

namespace ZUNT::VR {

/// A side event that fades the particle systems below it in or out together,
/// with the ParticleBulkAlphaTweener of its own object (alpha 0 to 1).
class EffectParticleBulkFadeEvent : public EffectEvent {
public:
    enum class FadeType { FadeIn = 0, FadeOut = 1 };

    // --- scene data -----------------------------------------------------------
    FadeType fadeType = FadeType::FadeIn;
    float fadeDurationSecs = 1.0f;

    // --- found on creation ------------------------------------------------------
    Engine::Ref<ParticleBulkAlphaTweener> tweener;

    bool IsDone() const override;
    /// Sets the duration, then fades out (1 to 0) or in (0 to 1).
    void OnExecute() override;
    /// Back to full alpha before a fade-out, to none before a fade-in.
    void OnResetState() override;

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR
