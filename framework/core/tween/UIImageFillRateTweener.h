#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Fills a canvas image: its fill amount is the current value.
class UIImageFillRateTweener : public FloatTweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The filled image; the own one when unset at creation.
    Engine::Ref<Engine::UI::Image> target;

    Engine::UI::Image* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::Image* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
