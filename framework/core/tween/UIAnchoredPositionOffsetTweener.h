#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector2Tweener.h"
#include "platform/ui/RectTransform.h"

namespace ZUNT::VR {

/// Moves a canvas element by the current value away from the anchored
/// position it had at creation (offsetOrigin). Axes that are not tweened stay
/// at the origin.
class UIAnchoredPositionOffsetTweener : public TargetTweener<Vector2Tweener, Engine::UI::RectTransform> {
public:
    /// The anchored position at creation, to which the current value is added.
    Engine::Vector2 offsetOrigin{0.0f};

    /// Replaces the point the current value is added to.
    void SetOffsetOrigin(const Engine::Vector2& value) { offsetOrigin = value; }
    /// Re-reads the origin from the target's anchored position.
    void RefreshOffsetOrigin();
    const Engine::Vector2& OffsetOrigin() const { return offsetOrigin; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
