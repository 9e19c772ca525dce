#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR {

/// Fades a canvas image: the alpha of its colour is the current value; red, green and blue stay.
class UIImageAlphaTweener : public TargetTweener<FloatTweener, Engine::UI::Image> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
