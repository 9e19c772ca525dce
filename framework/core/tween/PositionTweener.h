#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Moves a transform: its position (local with useLocal, else world) is the
/// current value; axes that are not tweened keep the target's present position.
class PositionTweener : public TargetTweener<Vector3Tweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    bool useLocal = false;

protected:
    void UpdateTween(float value) override;
    Engine::Vector3 GetBaseValue() const override;
};

} // namespace ZUNT::VR
