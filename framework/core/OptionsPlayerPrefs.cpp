/*
 * Reads and writes the player's options as integers, looking the store up through
 * StoredValueAccess on each access. Camera and controller types pass a range check on reading,
 * while volumes only fall back to a default when absent. Language takes its own path: its first
 * read picks and stores a value, and its writes go through SetAvailableLanguage, which does not
 * flush. Without a running world, reads give defaults and writes are dropped.
 */
#include "framework/core/OptionsPlayerPrefs.h"

#include "framework/core/AvailableLanguage.h"
#include "framework/core/Debug.h"
#include "framework/core/StoredValueAccess.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

namespace ZUNT::VR {

int OptionsPlayerPrefs::GetOrDefault(std::string_view key, int defaultValue) {
    // A key holding text instead of a number reads as absent.
    Platform::KeyValueStore* store = StoredValueAccess::Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void OptionsPlayerPrefs::SetAndFlush(std::string_view key, int value) {
    Platform::KeyValueStore* store = StoredValueAccess::Store();
    if (!store) return;
    store->SetInt(key, value);
    // Flushing here saves the caller a separate step after each option change.
    store->Flush();
}

// Accepts 0 up to count - 1. With the seven camera types, 6 is returned as stored, while 7 or -1
// gives the default 5. The stored value is left as it is, so a bad one is logged again on each
// read.
int OptionsPlayerPrefs::InRange(std::string_view key, int defaultValue, int count) {
    const int value = GetOrDefault(key, defaultValue);
    if (value >= 0 && value < count) return value;
    // A damaged or foreign value must not reach the template paths built from it.
    DEBUG_LOG_ERROR("Stored {0} {1} is out of range; using {2}", key, value, defaultValue);
    return defaultValue;
}

int OptionsPlayerPrefs::CameraType() { return InRange(CAMERA_TYPE_KEY, DEFAULT_CAMERA_TYPE, CAMERA_TYPE_COUNT); }
void OptionsPlayerPrefs::SetCameraType(int value) { SetAndFlush(CAMERA_TYPE_KEY, value); }

int OptionsPlayerPrefs::MotionControllerType() {
    return InRange(MOTION_CONTROLLER_TYPE_KEY, DEFAULT_MOTION_CONTROLLER_TYPE, MOTION_CONTROLLER_TYPE_COUNT);
}
void OptionsPlayerPrefs::SetMotionControllerType(int value) { SetAndFlush(MOTION_CONTROLLER_TYPE_KEY, value); }

int OptionsPlayerPrefs::Language() {
    Platform::KeyValueStore* store = StoredValueAccess::Store();
    if (!store) return AvailableLanguage::DEFAULT_LANGUAGE;
    // The key's presence has to be tested, because GetIntVal answers 0 for an absent key and that
    // could not be told from a stored 0.
    if (!store->HasKey(LANGUAGE_KEY)) {
        // The world is not null here, since Store() has just found it.
        const int device = Engine::World::Current()->application.systemLanguage;
        if (!SetAvailableLanguage(device))
            DEBUG_LOG_INFO("{0} does not correspond. Set {1}", AvailableLanguage::LanguageName(device),
                           AvailableLanguage::LanguageName(AvailableLanguage::DEFAULT_LANGUAGE));
    }
    return StoredValueAccess::GetIntVal(LANGUAGE_KEY);
}

void OptionsPlayerPrefs::SetLanguage(int value) {
    if (!SetAvailableLanguage(value))
        DEBUG_LOG_ERROR("{0} does not correspond. Set {1}", AvailableLanguage::LanguageName(value),
                        AvailableLanguage::LanguageName(AvailableLanguage::DEFAULT_LANGUAGE));
}

bool OptionsPlayerPrefs::SetAvailableLanguage(int language) {
    const bool available = AvailableLanguage::IsAvailable(language);
    // Something valid is written in both cases; the result only tells the caller whether the
    // default was substituted. Language() logs that as information, SetLanguage() as an error.
    StoredValueAccess::SetIntVal(LANGUAGE_KEY, available ? language : AvailableLanguage::DEFAULT_LANGUAGE);
    return available;
}

int OptionsPlayerPrefs::BgmVolume() { return GetOrDefault(BGM_VOLUME_KEY, DEFAULT_VOLUME); }
void OptionsPlayerPrefs::SetBgmVolume(int value) { SetAndFlush(BGM_VOLUME_KEY, value); }
int OptionsPlayerPrefs::SeVolume() { return GetOrDefault(SE_VOLUME_KEY, DEFAULT_VOLUME); }
void OptionsPlayerPrefs::SetSeVolume(int value) { SetAndFlush(SE_VOLUME_KEY, value); }
int OptionsPlayerPrefs::VoiceVolume() { return GetOrDefault(VOICE_VOLUME_KEY, DEFAULT_VOLUME); }
void OptionsPlayerPrefs::SetVoiceVolume(int value) { SetAndFlush(VOICE_VOLUME_KEY, value); }

} // namespace ZUNT::VR
