#pragma once

#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Moves a transform: its position (local with useLocal, else world) is the
/// current value; axes that are not tweened keep the target's present position.
class PositionTweener : public Vector3Tweener {
public:
    // --- scene data -----------------------------------------------------------
    /// The moved transform; the own transform when unset at creation.
    Engine::Ref<Engine::Transform> target;
    bool useLocal = false;

    Engine::Transform* Target() const { return target.Get(); }
    void SetTarget(Engine::Transform* value) { target = value; }

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;
    Engine::Vector3 GetBaseValue() const override;
};

} // namespace ZUNT::VR
