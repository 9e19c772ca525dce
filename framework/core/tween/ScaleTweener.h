#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Scales a transform: its local scale is the current value; axes that are not
/// tweened keep the target's present scale (so only tweenY pulses height alone).
class ScaleTweener : public TargetTweener<Vector3Tweener, Engine::Transform> {
protected:
    void UpdateTween(float value) override;
    Engine::Vector3 GetBaseValue() const override;
};

} // namespace ZUNT::VR
