#pragma once

#include "framework/core/tween/TargetTweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "platform/engine/Transform.h"

namespace ZUNT::VR {

/// Turns a transform from the Euler angles it had at creation (offsetOrigin;
/// local with useLocal, else world) by the current value in degrees. Axes that
/// are not tweened stay at the origin.
class RotationOffsetTweener : public TargetTweener<Vector3Tweener, Engine::Transform> {
public:
    // --- scene data -----------------------------------------------------------
    bool useLocal = false;
    /// The target's Euler angles at creation, to which the current value is added.
    Engine::Vector3 offsetOrigin{0.0f};

    using Vector3Tweener::SetFromToValues;
    /// Stores the Euler angles of both rotations (degrees, each in [0, 360)) as from and to.
    void SetFromToValues(const Engine::Quaternion& fromRotation, const Engine::Quaternion& toRotation);
    const Engine::Vector3& CurrentEuler() const { return current; }
    /// The rotation of the Euler angles of the current value, without the origin.
    Engine::Quaternion CurrentQuaternion() const;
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
