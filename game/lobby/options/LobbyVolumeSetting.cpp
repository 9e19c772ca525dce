/*
 * Keeps one volume between 0 and its maximum, and after each button press redraws the gauge and
 * reports the new value.
 */
#include "game/lobby/options/LobbyVolumeSetting.h"

#include <algorithm>
#include <utility>

namespace ZUNT::VR::Morv {

void LobbyVolumeSetting::SetData(VolumeSettingType type, ChangeCallback change, int currentVolume, int max) {
    maxVolume = std::max(max, 0);
    // A damaged option must not push the gauge past its ends or the middleware past its range.
    volume = std::clamp(currentVolume, 0, maxVolume);
    settingType = type;
    // A callback kept from an earlier SetData would otherwise be called by the drawing below.
    onChange = nullptr;
    UpdateVolume();
    onChange = std::move(change);
}

void LobbyVolumeSetting::UpdateVolume() {
    // A maximum of 0 draws an empty gauge instead of dividing by zero.
    if (Engine::UI::Image* gauge = volumeImage.Get())
        gauge->SetFillAmount(maxVolume > 0 ? static_cast<float>(volume) / static_cast<float>(maxVolume) : 0.0f);
    if (onChange) onChange(settingType, volume);
}

void LobbyVolumeSetting::OnSubmitVolumeDown() {
    // Stops at the end of the range: from 3 a step of 5 gives 0, not -2.
    volume = std::max(volume - CHANGE_VOLUME, 0);
    UpdateVolume();
}

void LobbyVolumeSetting::OnSubmitVollmeUp() {
    volume = std::min(volume + CHANGE_VOLUME, maxVolume);
    UpdateVolume();
}

void LobbyVolumeSetting::OnSubmitSoundIcon() {
    // The level before muting is not kept: with a maximum of 100, 35 goes to 0 and the next press
    // gives 100.
    volume = volume != 0 ? 0 : maxVolume;
    UpdateVolume();
}

} // namespace ZUNT::VR::Morv
