#pragma once

// HandType (Left 0, Right 1) is declared with the UI manager for now; it
// belongs here and moves here once the UI manager includes this header.
#include "framework/interaction/UIManager.h"

namespace ZUNT::VR {

/// The codes under which a controller maps its buttons, axes and touchpads.
enum class MotionControllerInputCode {
    None = 0,
    Trigger1 = 1,
    Axis = 2,
    Left = 3,
    Right = 4,
    Up = 5,
    Down = 6,
    Action1 = 7,
    Action2 = 8,
    Grip = 9,
    Touchpad1 = 10,
    ApplicationMenu = 11,
    Move = 12,
    Start = 13,
    Triangle = 14,
    Square = 15,
};

} // namespace ZUNT::VR
