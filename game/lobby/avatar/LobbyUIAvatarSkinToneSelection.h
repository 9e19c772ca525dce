#pragma once

#include <array>
#include <functional>

#include "game/foundation/records/AvatarSettingsData.h"
#include "platform/engine/Component.h"

namespace ZUNT::VR::Morv {

/// The skin-tone panel: the avatar's face in the four tones. Resting on a
/// tone tries the face in it, leaving undoes, clicking commits it.
class LobbyUIAvatarSkinToneSelection : public Engine::Component {
public:
    static constexpr std::array<AvatarSkinTone, 4> TONES = {AvatarSkinTone::Tone1, AvatarSkinTone::Tone2,
                                                            AvatarSkinTone::Tone3, AvatarSkinTone::Tone4};

    /// The current face in the four tones, in tone order (what the panel loads when it opens).
    std::array<int, 4> FaceIds() const;
    /// Loads the four faces, then frames the avatar's tone and calls onReady.
    void Prepare(std::function<void()> onReady);
    void SelectSkinTone(AvatarSkinTone skinTone) { selectedSkinTone = skinTone; }
    AvatarSkinTone SelectedSkinTone() const { return selectedSkinTone; }

    void OnButtonSelected(AvatarSkinTone skinTone);
    void OnButtonDeselected();
    void OnButtonPressed(AvatarSkinTone skinTone);

private:
    AvatarSkinTone selectedSkinTone = AvatarSkinTone::Tone1;
};

} // namespace ZUNT::VR::Morv
