/*
 * Links the language buttons to one callback and marks the current language among them. A press
 * travels from the button through OnSubmitLanguage to the owner's callback, which decides what the
 * choice does.
 */
#include "game/lobby/options/LobbyLanguageSetting.h"

#include <utility>

namespace ZUNT::VR::Morv {

void LobbyLanguageSetting::SetData(Callback cancel, LanguageCallback submitLanguage, int language) {
    onCancel = std::move(cancel);
    onSubmitLanguage = std::move(submitLanguage);
    // The buttons keep this reference instead of a bare pointer, and a press does nothing once it
    // yields no window.
    const Engine::Ref<LobbyLanguageSetting> self(this);
    for (const Engine::Ref<LobbyLanguageButton>& ref : languageButtonList) {
        LobbyLanguageButton* button = ref.Get();
        if (!button) continue;
        if (button->Language() == language)
            button->SelectLanguage();
        else
            button->DeselectLanguage();
        button->SetData([self](int chosen) {
            if (LobbyLanguageSetting* window = self.Get()) window->OnSubmitLanguage(chosen);
        });
    }
}

void LobbyLanguageSetting::OnSubmitLanguage(int language) {
    // The marks are left as they are; they follow a new language at the next SetData.
    if (onSubmitLanguage) onSubmitLanguage(language);
}

void LobbyLanguageSetting::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    // Taken before it runs: a second press while the window hides does nothing.
    if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
}

} // namespace ZUNT::VR::Morv
