#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace ZUNT::VR::Morv {

/// One volume of the options (music, sound effects or voice): a gauge with a
/// down and an up button in steps of CHANGE_VOLUME and a speaker icon that
/// mutes or turns it full. Every change is reported at once.
class LobbyVolumeSetting : public Engine::Component {
public:
    enum class VolumeSettingType : int { bgm = 0, se = 1, voice = 2 };
    using ChangeCallback = std::function<void(VolumeSettingType, int)>;

    static constexpr int CHANGE_VOLUME = 5;

    // --- scene data -------------------------------------------------------------
    /// The gauge: a filled image.
    Engine::Ref<Engine::UI::Image> volumeImage;

    VolumeSettingType settingType = VolumeSettingType::bgm;
    int volume = 0;
    int maxVolume = 0;
    ChangeCallback onChange;

    /// Takes the type, the value and its maximum and draws the gauge, then keeps
    /// onChange (drawing here reports nothing). A stored value outside 0..maximum
    /// is shown and used within it.
    void SetData(VolumeSettingType type, ChangeCallback change, int currentVolume, int max);
    /// Draws the gauge, then reports the value.
    void UpdateVolume();

    void OnSubmitVolumeDown();
    void OnSubmitVollmeUp();
    /// Mutes a sounding volume; a muted one goes to the maximum.
    void OnSubmitSoundIcon();
};

} // namespace ZUNT::VR::Morv
