#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Fills a canvas image: its fill amount is the current value.
class UIImageFillRateTweener : public TargetTweener<FloatTweener, Engine::UI::Image> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
