/*
 * Turns the two input enumerations into names. The controller type names are more than log text,
 * since InputManager builds device template paths from them.
 */
#include "framework/interaction/input/InputMode.h"

namespace ZUNT::VR {

const char* InputModeName(InputMode mode) {
    switch (mode) {
    case InputMode::MotionController: return "MotionController";
    case InputMode::Gamepad: return "Gamepad";
    case InputMode::SwitchBuffer: return "SwitchBuffer";
    }
    return "";
}

const char* MotionControllerTypeName(MotionControllerType type) {
    switch (type) {
    case MotionControllerType::None: return "None";
    case MotionControllerType::SteamVR: return "SteamVR";
    case MotionControllerType::PlayStationMove: return "PlayStationMove";
    case MotionControllerType::OculusTouch: return "OculusTouch";
    case MotionControllerType::Daydream: return "Daydream";
    }
    // Reached by an out-of-range number cast to the type; InputManager tests for this empty name.
    return "";
}

} // namespace ZUNT::VR
