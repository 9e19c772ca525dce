#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector2Tweener.h"
#include "platform/ui/RawImage.h"

namespace ZUNT::VR {

/// Moves a raw image's texture rectangle: its x and y are the current value;
/// width and height stay. Components that are not tweened keep the present ones.
class UIRawImageTextureOffsetTweener : public TargetTweener<Vector2Tweener, Engine::UI::RawImage> {
protected:
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
