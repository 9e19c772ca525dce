#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Graphic.h"

namespace ZUNT::VR {

/// Fades a canvas graphic: the alpha of its colour is the current value; red, green and blue stay.
class UIGraphicAlphaTweener : public TargetTweener<FloatTweener, Engine::UI::Graphic> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
