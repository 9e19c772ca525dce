#pragma once

#include "framework/core/visual/TransformFollower.h"

namespace ZUNT::VR {

/// A transform follower that catches up with a lag: each late pass it closes
/// frame time x speed of the remaining difference. Activation still snaps.
class DampedTransformFollower : public TransformFollower {
public:
    float speed = 5.0f;
    bool useUnscaledTime = false;

protected:
    void LateTick() override;

private:
    void SmoothPosition();
};

} // namespace ZUNT::VR
