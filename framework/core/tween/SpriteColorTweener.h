#pragma once

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR {

/// Colours a sprite renderer: its colour is the current value.
class SpriteColorTweener : public TargetTweener<ColorTweener, Engine::SpriteRenderer> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
