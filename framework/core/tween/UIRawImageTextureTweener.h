#pragma once

#include "framework/core/tween/Vector4Tweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RawImage.h"

namespace ZUNT::VR {

/// Moves a raw image's texture rectangle: (x, y, width, height) is the current
/// value (x, y, z, w), offset first, then size. Components that are not tweened
/// keep the present rectangle's.
class UIRawImageTextureTweener : public Vector4Tweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The raw image; the own one when unset at creation.
    Engine::Ref<Engine::UI::RawImage> target;

    Engine::UI::RawImage* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::RawImage* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    Engine::Vector4 GetTargetValue() const override;
};

} // namespace ZUNT::VR
