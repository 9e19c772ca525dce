/*
 * Fills the options window and passes its input on to a set of handlers given by the caller.
 * Volume changes from the three settings meet in OnChangeVolume, the menu buttons each run their
 * own handler, and cancel uses its handler up. SetData must therefore run again before cancel can
 * act a second time.
 */
#include "game/lobby/options/LobbyOption.h"

#include <utility>

#include "framework/core/AvailableLanguage.h"

namespace ZUNT::VR::Morv {

// A value without a case of its own, such as a language the game does not list here, is shown as
// English.
std::string LobbyOption::LanguageName(int language) {
    switch (static_cast<SystemLanguage>(language)) {
    case SystemLanguage::Japanese:
        return "日本語";
    case SystemLanguage::ChineseTraditional:
        return "中國傳統";
    case SystemLanguage::Korean:
        return "한국";
    default:
        return "English";
    }
}

void LobbyOption::SetData(Handlers set, int language, const std::string& userId, const std::string& applicatoinVersion,
                          int currentBgmVolume, int currentSeVolume, int currentVoiceVolume, int maxVolume) {
    // The whole set is replaced, which also refills the cancel handler; done first, so a volume
    // reported during the set-up below already reaches the new handlers.
    handlers = std::move(set);
    if (Engine::UI::Text* text = applicationVersionText.Get()) text->text = applicatoinVersion;
    if (Engine::UI::Text* text = userIdText.Get()) text->text = userId;
    const Engine::Ref<LobbyOption> self(this);
    // One callback serves all three settings, and the type passed along tells them apart.
    const LobbyVolumeSetting::ChangeCallback report = [self](LobbyVolumeSetting::VolumeSettingType type, int volume) {
        if (LobbyOption* window = self.Get()) window->OnChangeVolume(type, volume);
    };
    using Type = LobbyVolumeSetting::VolumeSettingType;
    if (LobbyVolumeSetting* setting = bgmVolumeSetting.Get()) setting->SetData(Type::bgm, report, currentBgmVolume, maxVolume);
    if (LobbyVolumeSetting* setting = seVolumeSetting.Get()) setting->SetData(Type::se, report, currentSeVolume, maxVolume);
    if (LobbyVolumeSetting* setting = voiceVolumeSetting.Get())
        setting->SetData(Type::voice, report, currentVoiceVolume, maxVolume);
    // Written only during the set-up, so a newly chosen language shows here after the next
    // SetData.
    if (Engine::UI::Text* text = lauguageText.Get()) text->text = LanguageName(language);
}

void LobbyOption::OnSubmitLicense() { Run(handlers.onSubmitLicense); }
void LobbyOption::OnSubmitTermsOfService() { Run(handlers.onSubmitTermsOfService); }
void LobbyOption::OnSubmitPrivacyPolicy() { Run(handlers.onSubmitPrivacyPolicy); }
void LobbyOption::OnSubmitCredit() { Run(handlers.onSubmitCredit); }
void LobbyOption::OnSubmitLanguage() { Run(handlers.onSubmitLanguage); }
void LobbyOption::OnSubmitContact() { Run(handlers.onSubmitContact); }
void LobbyOption::OnSubmitHelp() { Run(handlers.onSubmitHelp); }

void LobbyOption::OnChangeVolume(LobbyVolumeSetting::VolumeSettingType type, int volume) {
    // The handler stays in place after a call, so it can report change after change while the
    // window is open.
    if (handlers.onChangeVolume) handlers.onChangeVolume(type, volume);
}

void LobbyOption::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    // Taken before it runs: a second press while the window hides does nothing.
    if (Callback cancel = std::exchange(handlers.onCancel, nullptr)) cancel();
}

void LobbyOption::CoverBackScreen(bool isCover) {
    if (Engine::SceneObject* cover = blackScreenObject.Get()) cover->SetActive(isCover);
}

} // namespace ZUNT::VR::Morv
