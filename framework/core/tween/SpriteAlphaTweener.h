#pragma once

#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/TargetTweener.h"
#include "platform/render/SpriteRenderer.h"

namespace ZUNT::VR {

/// Fades a sprite renderer: the alpha of its colour is the current value; red, green and blue stay.
class SpriteAlphaTweener : public TargetTweener<FloatTweener, Engine::SpriteRenderer> {
protected:
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
