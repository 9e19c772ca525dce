#pragma once

#include "framework/core/camera/CameraLookAtFollower.h"

namespace ZUNT::VR {

/// A look-at follower that lags behind the view, catching up faster the
/// further it lags, and optionally held within a cone around the view.
/// Activation still snaps.
class CameraDampedLookAtFollower : public CameraLookAtFollower {
public:
    /// Per Euler axis: when clamp is set, the rotation relative to the camera
    /// stays within angle degrees of the camera's on either side.
    struct ClampAngle {
        bool clamp = false;
        float angle = 0.0f;
    };

    /// Catch-up speeds, as the fraction of the remaining lag closed per
    /// second, at 0 and at 180 degrees of lag.
    float speedMin = 4.0f;
    float speedMax = 8.0f;
    ClampAngle clampAngleX;
    ClampAngle clampAngleY;
    ClampAngle clampAngleZ;
    bool useUnscaledTime = true;

    /// Along the follower's own lagging direction rather than the view.
    Engine::Vector3 GetRaycastDirection() const override;

protected:
    void LateTick() override;

private:
    void SmoothPosition();
};

} // namespace ZUNT::VR
