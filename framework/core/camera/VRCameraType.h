#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Format.h"

namespace ZUNT::VR {

/// The kind of headset, stored in the options as "cameraType". Each kind's
/// camera template is "Prefabs/Cameras/" plus its name plus "Camera".
enum class VRCameraType {
    GenericHMD = 0,
    SteamVROpenVR = 1,
    SteamVRNative = 2,
    PlayStationVR = 3,
    Fove = 4,
    Daydream = 5,
    NoHMD = 6,
};

/// The enumerator's name; a value outside the enumeration gives its number as text.
inline std::string ToString(VRCameraType type) {
    switch (type) {
    case VRCameraType::GenericHMD: return "GenericHMD";
    case VRCameraType::SteamVROpenVR: return "SteamVROpenVR";
    case VRCameraType::SteamVRNative: return "SteamVRNative";
    case VRCameraType::PlayStationVR: return "PlayStationVR";
    case VRCameraType::Fove: return "Fove";
    case VRCameraType::Daydream: return "Daydream";
    case VRCameraType::NoHMD: return "NoHMD";
    }
    return std::to_string(static_cast<int>(type));
}

inline constexpr std::string_view CAMERA_TEMPLATE_PATH_FORMAT = "Prefabs/Cameras/{0}Camera";

/// The kind's camera template: CAMERA_TEMPLATE_PATH_FORMAT with the kind's name.
inline std::string CameraTemplatePath(VRCameraType type) {
    return Engine::TryFormat(CAMERA_TEMPLATE_PATH_FORMAT, ToString(type)).value_or(std::string());
}

} // namespace ZUNT::VR
