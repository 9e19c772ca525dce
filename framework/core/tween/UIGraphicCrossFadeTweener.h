#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// Fades between two canvas graphics: targetFrom's alpha is the current value and
/// targetTo's is 1 minus it, so the two always sum to 1. Only alpha is
/// written. Neither target is filled in by default.
class UIGraphicCrossFadeTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Graphic> targetFrom;
    Engine::Ref<Engine::UI::Graphic> targetTo;

    Engine::UI::Graphic* TargetFrom() const { return targetFrom.Get(); }
    Engine::UI::Graphic* TargetTo() const { return targetTo.Get(); }
    void SetTargets(Engine::UI::Graphic* fromTarget, Engine::UI::Graphic* toTarget) {
        targetFrom = fromTarget;
        targetTo = toTarget;
    }

protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
