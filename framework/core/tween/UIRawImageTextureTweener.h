#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector4Tweener.h"
#include "platform/ui/RawImage.h"

namespace ZUNT::VR {

/// Moves a raw image's texture rectangle: (x, y, width, height) is the current
/// value (x, y, z, w), offset first, then size. Components that are not tweened
/// keep the present rectangle's.
class UIRawImageTextureTweener : public TargetTweener<Vector4Tweener, Engine::UI::RawImage> {
protected:
    void UpdateTween(float value) override;
    Engine::Vector4 GetTargetValue() const override;
};

} // namespace ZUNT::VR
