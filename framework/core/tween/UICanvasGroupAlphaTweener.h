#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/ui/CanvasGroup.h"

namespace ZUNT::VR {

/// Fades a canvas group: its alpha is the current value.
class UICanvasGroupAlphaTweener : public TargetTweener<FloatTweener, Engine::UI::CanvasGroup> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
