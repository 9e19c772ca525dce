/*
 * Passes stored options to the sound engine in two separate steps: the setters only write the
 * option, and the update methods read it back and send it. A caller changing a volume therefore
 * sets it first and updates afterwards. The time of day skips the options and goes straight to the
 * engine as a state.
 */
#include "game/foundation/SoundManager.h"

#include "framework/core/AvailableLanguage.h"
#include "framework/core/OptionsPlayerPrefs.h"
#include "framework/core/sound/SoundIds.h"
#include "platform/sound/SoundEngine.h"

namespace ZUNT::VR::Morv {

namespace {
// The sound project's ids of the volume parameters and the language and time-of-day states.
using GameParameters = ZUNT::VR::SoundIds::GAME_PARAMETERS;
using Language = ZUNT::VR::SoundIds::STATES::LANGUAGE;
using TimeOfDay = ZUNT::VR::SoundIds::STATES::TIME;

// Looks the engine up through the owner's world on every call, so no reference to it is held here.
Platform::SoundEngine& Sound(const Engine::Component& owner) { return Platform::SoundEngine::Of(owner.GetWorld()); }
} // namespace

void SoundManager::UpdateVolume() {
    UpdateVolumeBgm();
    UpdateVolumeSe();
    UpdateVolumeVoice();
}

void SoundManager::UpdateVolumeBgm() { Sound(*this).SetRTPCValue(GameParameters::VOLBGM, static_cast<float>(GetBgmVolume())); }

void SoundManager::UpdateVolumeSe() { Sound(*this).SetRTPCValue(GameParameters::VOLSE, static_cast<float>(GetSeVolume())); }

void SoundManager::UpdateVolumeVoice() { Sound(*this).SetRTPCValue(GameParameters::VOLVOICE, static_cast<float>(GetVoiceVolume())); }

// The option is stored as an integer, hence the cast of the enum before comparing. Like the
// volumes, a changed language reaches the engine only when this runs.
void SoundManager::UpdateLanguage() {
    const bool english = OptionsPlayerPrefs::Language() == static_cast<int>(SystemLanguage::English);
    Sound(*this).SetState(Language::GROUP, english ? Language::STATE::EN : Language::STATE::JP);
}

void SoundManager::SetBgmVolume(int volume) { OptionsPlayerPrefs::SetBgmVolume(volume); }

void SoundManager::SetSeVolume(int volume) { OptionsPlayerPrefs::SetSeVolume(volume); }

void SoundManager::SetVoiceVolume(int volume) { OptionsPlayerPrefs::SetVoiceVolume(volume); }

int SoundManager::GetBgmVolume() const { return OptionsPlayerPrefs::BgmVolume(); }

int SoundManager::GetSeVolume() const { return OptionsPlayerPrefs::SeVolume(); }

int SoundManager::GetVoiceVolume() const { return OptionsPlayerPrefs::VoiceVolume(); }

// Day and night share one state group, so setting either replaces the other.
void SoundManager::ChangeTimeStateDay() { Sound(*this).SetState(TimeOfDay::GROUP, TimeOfDay::STATE::DAY); }

void SoundManager::ChangeTimeStateNight() { Sound(*this).SetState(TimeOfDay::GROUP, TimeOfDay::STATE::NIGHT); }

} // namespace ZUNT::VR::Morv
