#pragma once

#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Scales a transform: its local scale is the current value; axes that are not
/// tweened keep the target's present scale (so only tweenY pulses height alone).
class ScaleTweener : public Vector3Tweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The scaled transform; the own transform when unset at creation.
    Engine::Ref<Engine::Transform> target;

    Engine::Transform* Target() const { return target.Get(); }
    void SetTarget(Engine::Transform* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    Engine::Vector3 GetBaseValue() const override;
};

} // namespace ZUNT::VR
