#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR {

/// Fades between two sprite renderers: targetFrom's alpha is the current value and
/// targetTo's is 1 minus it, so the two always sum to 1. Only alpha is
/// written. Neither target is filled in by default.
class SpriteCrossFadeTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::SpriteRenderer> targetFrom;
    Engine::Ref<Engine::SpriteRenderer> targetTo;

    Engine::SpriteRenderer* TargetFrom() const { return targetFrom.Get(); }
    Engine::SpriteRenderer* TargetTo() const { return targetTo.Get(); }
    void SetTargets(Engine::SpriteRenderer* fromTarget, Engine::SpriteRenderer* toTarget) {
        targetFrom = fromTarget;
        targetTo = toTarget;
    }

protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
