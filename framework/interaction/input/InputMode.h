#pragma once

namespace ZUNT::VR {

/// Which kind of device counts for the bindings right now. Every device input
/// reports one of the first two; SwitchBuffer is the one-frame gap of a switch
/// in which no input counts.
enum class InputMode {
    MotionController = 0,
    Gamepad = 1,
    SwitchBuffer = 2,
};

/// The enumerator's name ("MotionController", ...), or "" for a value outside the enumeration.
const char* InputModeName(InputMode mode);

/// The hand-held controller kind; the enumerator name picks the device template
/// "Prefabs/InputDevices/{0}InputDevice".
enum class MotionControllerType {
    None = 0,
    SteamVR = 1,
    PlayStationMove = 2,
    OculusTouch = 3,
    Daydream = 4,
};

/// The enumerator's name ("Daydream", ...), or "" for a value outside the enumeration.
const char* MotionControllerTypeName(MotionControllerType type);

} // namespace ZUNT::VR
