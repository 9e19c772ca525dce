#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Moves a transform by the current value away from where it stood at
/// creation (offsetOrigin; local with useLocal, else world). Axes that are not
/// tweened stay at the origin.
class PositionOffsetTweener : public TargetTweener<Vector3Tweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    bool useLocal = false;
    /// The target's position at creation, to which the current value is added.
    Engine::Vector3 offsetOrigin{0.0f};

    /// Replaces the point the current value is added to.
    void SetOffsetOrigin(const Engine::Vector3& value) { offsetOrigin = value; }
    /// Re-reads the origin from the target as it stands now.
    void RefreshOffsetOrigin();
    const Engine::Vector3& OffsetOrigin() const { return offsetOrigin; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
};

} // namespace ZUNT::VR
