#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR {

/// Fades a canvas text: the alpha of its colour is the current value; red, green and blue stay.
class UITextAlphaTweener : public TargetTweener<FloatTweener, Engine::UI::Text> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
