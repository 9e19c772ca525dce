#pragma once

namespace ZUNT::VR {

/// Which hand a controller is in (also the hand that confirmed last, for the laser pointer).
enum class HandType { Left = 0, Right = 1 };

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
