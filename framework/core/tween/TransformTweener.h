#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Tweener.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Blends a target transform between two other transforms: world position,
/// world rotation (turning the short way on each Euler angle) and local scale,
/// each by its own match flag.
class TransformTweener : public TargetTweener<Tweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::Transform> from;
    Engine::Ref<Engine::Transform> to;
    bool matchPosition = true;
    bool matchRotation = true;
    bool matchScale = false;

    Engine::Transform* Current() const { return target.Get(); }
    /// from and to as they were at creation.
    Engine::Transform* OriginalFrom() const { return originalFrom.Get(); }
    Engine::Transform* OriginalTo() const { return originalTo.Get(); }

    /// Takes effect at the next applied value.
    void SetFromToValues(Engine::Transform* fromPose, Engine::Transform* toPose);

    /// The Euler angles (each in [0, 360)) of from's and to's world rotations,
    /// moved per axis so that blending them turns the short way: 350 to 10
    /// becomes -10 to 10.
    void FixedEuler(Engine::Vector3& fromEuler, Engine::Vector3& toEuler) const;

protected:
    void OnAwake() override;
    void UpdateTween(float value) override;

private:
    Engine::Ref<Engine::Transform> originalFrom;
    Engine::Ref<Engine::Transform> originalTo;
};

} // namespace ZUNT::VR
