#include "game/foundation/SoundManager.h"

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

namespace {
// Names of the sound project's items; the middleware addresses them by the hash of the name.
constexpr const char* VOLBGM = "VOLBGM";
constexpr const char* VOLSE = "VOLSE";
constexpr const char* VOLVOICE = "VOLVOICE";
constexpr const char* LANGUAGE_GROUP = "language";
constexpr const char* LANGUAGE_EN = "en";
constexpr const char* LANGUAGE_JP = "jp";
constexpr const char* TIME_GROUP = "time";
constexpr const char* TIME_DAY = "day";
constexpr const char* TIME_NIGHT = "night";

Platform::SoundEngine& Sound(const Engine::Component& owner) { return Platform::SoundEngine::Of(owner.GetWorld()); }
} // namespace

void SoundManager::UpdateVolume() {
    UpdateVolumeBgm();
    UpdateVolumeSe();
    UpdateVolumeVoice();
}

void SoundManager::UpdateVolumeBgm() { Sound(*this).SetRTPCValue(VOLBGM, static_cast<float>(GetBgmVolume())); }

void SoundManager::UpdateVolumeSe() { Sound(*this).SetRTPCValue(VOLSE, static_cast<float>(GetSeVolume())); }

void SoundManager::UpdateVolumeVoice() { Sound(*this).SetRTPCValue(VOLVOICE, static_cast<float>(GetVoiceVolume())); }

void SoundManager::UpdateLanguage() {
    const bool english = OptionsPlayerPrefs::Language() == static_cast<int>(SystemLanguage::English);
    Sound(*this).SetState(LANGUAGE_GROUP, english ? LANGUAGE_EN : LANGUAGE_JP);
}

void SoundManager::SetBgmVolume(int volume) { OptionsPlayerPrefs::SetBgmVolume(volume); }

void SoundManager::SetSeVolume(int volume) { OptionsPlayerPrefs::SetSeVolume(volume); }

void SoundManager::SetVoiceVolume(int volume) { OptionsPlayerPrefs::SetVoiceVolume(volume); }

int SoundManager::GetBgmVolume() const { return OptionsPlayerPrefs::BgmVolume(); }

int SoundManager::GetSeVolume() const { return OptionsPlayerPrefs::SeVolume(); }

int SoundManager::GetVoiceVolume() const { return OptionsPlayerPrefs::VoiceVolume(); }

void SoundManager::ChangeTimeStateDay() { Sound(*this).SetState(TIME_GROUP, TIME_DAY); }

void SoundManager::ChangeTimeStateNight() { Sound(*this).SetState(TIME_GROUP, TIME_NIGHT); }

} // namespace ZUNT::VR::Morv
