#pragma once

#include "framework/interaction/input/MotionControllerContainer.h"

namespace ZUNT::VR {

/// The Daydream left/right container; can keep itself at the camera's position
/// so that the arm model's head-relative pointer poses land in the right place.
class DaydreamControllerContainer : public MotionControllerContainer {
public:
    bool followCameraPosition = false;

    void Tick() override;
};

} // namespace ZUNT::VR
