/*
 * Colours the button's background by whether its language is in use and passes its language value
 * to the callback when pressed, if one is set.
 */
#include "game/lobby/options/LobbyLanguageButton.h"

namespace ZUNT::VR::Morv {

void LobbyLanguageButton::SelectLanguage() {
    if (Engine::UI::Image* background = buttonBackground.Get()) background->color = selectedColor;
}

void LobbyLanguageButton::DeselectLanguage() {
    if (Engine::UI::Image* background = buttonBackground.Get()) background->color = deselectedColor;
}

void LobbyLanguageButton::OnSubmit(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSubmit(eventData);
    if (onSubmitLanguage) onSubmitLanguage(language);
}

} // namespace ZUNT::VR::Morv
