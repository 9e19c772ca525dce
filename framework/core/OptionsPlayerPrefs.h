#pragma once

#include <string_view>

namespace ZUNT::VR {

/// The player's options, read from and written to the current world's
/// key-value store on every access (nothing is cached). The camera type,
/// controller type and volume setters flush the store; language writes wait
/// for the next flush (at the latest the next scene change).
class OptionsPlayerPrefs {
public:
    static constexpr std::string_view CAMERA_TYPE_KEY = "cameraType";
    static constexpr std::string_view MOTION_CONTROLLER_TYPE_KEY = "motionControllerType";
    static constexpr std::string_view LANGUAGE_KEY = "language";
    static constexpr std::string_view BGM_VOLUME_KEY = "bgmVolume";
    static constexpr std::string_view SE_VOLUME_KEY = "seVolume";
    static constexpr std::string_view VOICE_VOLUME_KEY = "voiceVolume";

    static constexpr int DEFAULT_CAMERA_TYPE = 5;             // Daydream
    static constexpr int CAMERA_TYPE_COUNT = 7;               // GenericHMD 0 .. NoHMD 6
    static constexpr int DEFAULT_MOTION_CONTROLLER_TYPE = 4;  // Daydream
    static constexpr int MOTION_CONTROLLER_TYPE_COUNT = 5;    // None 0 .. Daydream 4
    static constexpr int DEFAULT_VOLUME = 50;

    /// The VR camera type; a stored value outside the camera types reads as the default.
    static int CameraType();
    static void SetCameraType(int value);
    /// The motion-controller type; a stored value outside the types reads as the default.
    static int MotionControllerType();
    static void SetMotionControllerType(int value);

    /// The interface language; when absent, the device's language if offered
    /// (else English) is stored, unflushed, and answered.
    static int Language();
    /// Stores an offered language, or English with an error.
    static void SetLanguage(int value);
    /// Stores the language when offered and answers true; otherwise stores English and answers false.
    static bool SetAvailableLanguage(int language);

    static int BgmVolume();
    static void SetBgmVolume(int value);
    static int SeVolume();
    static void SetSeVolume(int value);
    static int VoiceVolume();
    static void SetVoiceVolume(int value);

private:
    static int GetOrDefault(std::string_view key, int defaultValue);
    static void SetAndFlush(std::string_view key, int value);
    static int InRange(std::string_view key, int defaultValue, int count);
};

} // namespace ZUNT::VR
