#pragma once

#include "framework/core/tween/Vector2Tweener.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RawImage.h"

namespace ZUNT::VR {

/// Sizes a raw image's texture rectangle: its width and height are the current
/// value; x and y stay. Components that are not tweened keep the present ones.
class UIRawImageTextureScaleTweener : public Vector2Tweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The raw image; the own one when unset at creation.
    Engine::Ref<Engine::UI::RawImage> target;

    Engine::UI::RawImage* Target() const { return target.Get(); }
    void SetTarget(Engine::UI::RawImage* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
