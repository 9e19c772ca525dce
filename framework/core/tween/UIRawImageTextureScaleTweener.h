#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector2Tweener.h"
#include "platform/ui/RawImage.h"

namespace ZUNT::VR {

/// Sizes a raw image's texture rectangle: its width and height are the current
/// value; x and y stay. Components that are not tweened keep the present ones.
class UIRawImageTextureScaleTweener : public TargetTweener<Vector2Tweener, Engine::UI::RawImage> {
protected:
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
