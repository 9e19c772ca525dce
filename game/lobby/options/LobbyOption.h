#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "game/lobby/options/LobbyVolumeSetting.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

/// The options window: three volumes that apply at once, the language in use
/// with the way to change it, the four notices, the contact window and the
/// help, and the application's version and the player's id. A dark cover
/// behind it is raised while a window opened from here stands over it.
class LobbyOption : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;
    using VolumeCallback = LobbyVolumeSetting::ChangeCallback;

    /// What the window's buttons do.
    struct Handlers {
        Callback onCancel;
        Callback onSubmitLicense;
        Callback onSubmitTermsOfService;
        Callback onSubmitPrivacyPolicy;
        Callback onSubmitCredit;
        Callback onSubmitLanguage;
        Callback onSubmitContact;
        Callback onSubmitHelp;
        VolumeCallback onChangeVolume;
    };

    // --- scene data -------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> applicationVersionText;
    Engine::Ref<Engine::UI::Text> userIdText;
    Engine::Ref<Engine::UI::Text> lauguageText;
    Engine::Ref<LobbyVolumeSetting> bgmVolumeSetting;
    Engine::Ref<LobbyVolumeSetting> seVolumeSetting;
    Engine::Ref<LobbyVolumeSetting> voiceVolumeSetting;
    Engine::Ref<Engine::SceneObject> blackScreenObject;

    Handlers handlers;

    /// Keeps the handlers and fills the window: version, id, the language's
    /// own name and the three volumes, each reporting its changes here.
    void SetData(Handlers set, int language, const std::string& userId, const std::string& applicatoinVersion,
                 int currentBgmVolume, int currentSeVolume, int currentVoiceVolume, int maxVolume);
    /// The name a language goes by in the window, in that language.
    static std::string LanguageName(int language);

    void OnSubmitLicense();
    void OnSubmitTermsOfService();
    void OnSubmitPrivacyPolicy();
    void OnSubmitCredit();
    void OnSubmitLanguage();
    void OnSubmitContact();
    void OnSubmitHelp();
    void OnChangeVolume(LobbyVolumeSetting::VolumeSettingType type, int volume);
    /// The group's cancel sound, then the cancel action.
    void OnCancelPressed() override;
    /// Raises or lowers the dark cover.
    void CoverBackScreen(bool isCover);

private:
    static void Run(const Callback& callback) {
        if (callback) callback();
    }
};

} // namespace ZUNT::VR::Morv
