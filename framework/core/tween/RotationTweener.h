#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Turns a transform: its rotation (local with useLocal, else world) is built
/// from the current value as Euler angles in degrees. The blend runs on the
/// three angles as they are, so 350 to 10 turns back through 180. Axes that are
/// not tweened keep the target's present angles.
class RotationTweener : public TargetTweener<Vector3Tweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    bool useLocal = false;

    using Vector3Tweener::SetFromToValues;
    /// Stores the Euler angles of both rotations (degrees, each in [0, 360)) as from and to.
    void SetFromToValues(const Engine::Quaternion& fromRotation, const Engine::Quaternion& toRotation);
    const Engine::Vector3& CurrentEuler() const { return current; }
    /// The rotation of the Euler angles of the current value.
    Engine::Quaternion CurrentQuaternion() const;

protected:
    void UpdateTween(float value) override;
    Engine::Vector3 GetBaseValue() const override;
};

} // namespace ZUNT::VR
