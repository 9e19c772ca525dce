#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR {

/// Colours a canvas text: its colour is the current value.
class UITextColorTweener : public TargetTweener<ColorTweener, Engine::UI::Text> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
