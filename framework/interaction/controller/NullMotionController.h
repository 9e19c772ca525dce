#pragma once

#include "framework/interaction/controller/MotionController.h"

namespace ZUNT::VR {

/// The controller of the null device: never ready, maps nothing, delivers no input.
class NullMotionController : public MotionController {
public:
    bool IsControllerReady() override { return false; }
    void UpdateInput() override {}
    void OnAwake() override {}
};

} // namespace ZUNT::VR
