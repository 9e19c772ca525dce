#pragma once

#include "framework/core/scene/PersistentSingletonComponent.h"

namespace ZUNT::VR::Morv {

/// Carries the player's sound options into the sound middleware: the stored
/// volumes become its volume parameters, the language option its voice language,
/// the chosen time of day its time state. It keeps nothing itself: the options
/// live in the stored options and the middleware keeps what it was told.
class SoundManager : public ZUNT::VR::PersistentSingletonComponent<SoundManager> {
public:
    static constexpr int MAX_VOLUME = 100;

    void UpdateVolume();
    void UpdateVolumeBgm();
    void UpdateVolumeSe();
    void UpdateVolumeVoice();
    /// EN for English, JP for every other language.
    void UpdateLanguage();

    /// Store a volume (0 to 100); nothing changes audibly until the matching update.
    void SetBgmVolume(int volume);
    void SetSeVolume(int volume);
    void SetVoiceVolume(int volume);
    int GetBgmVolume() const;
    int GetSeVolume() const;
    int GetVoiceVolume() const;
    int GetMaxVolume() const { return MAX_VOLUME; }

    void ChangeTimeStateDay();
    void ChangeTimeStateNight();
};

} // namespace ZUNT::VR::Morv
