#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// Colours a canvas graphic: its colour is the current value.
class UIGraphicColorTweener : public TargetTweener<ColorTweener, Engine::UI::Graphic> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
