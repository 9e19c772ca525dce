#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Colours a canvas image: its colour is the current value.
class UIImageColorTweener : public TargetTweener<ColorTweener, Engine::UI::Image> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
