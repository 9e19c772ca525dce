#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector2Tweener.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

/// Moves a canvas element: its anchored position is the current value; axes
/// that are not tweened keep the present anchored position.
class UIAnchoredPositionTweener : public TargetTweener<Vector2Tweener, Engine::UI::RectTransform> {
protected:
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
