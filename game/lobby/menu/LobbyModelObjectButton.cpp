/*
 * Shows the popup on selection and hides it on activation. Deselection leaves the popup alone, so
 * folding it away then is up to the listeners of deselectEvents.
 */
#include "game/lobby/menu/LobbyModelObjectButton.h"

namespace ZUNT::VR::Morv {

void LobbyModelObjectButton::OnActivated() {
    UI3DButton::OnActivated();
    if (Engine::SceneObject* popup = popupObject.Get()) popup->SetActive(false);
}

void LobbyModelObjectButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    if (Engine::SceneObject* popup = popupObject.Get()) popup->SetActive(true);
    selectEvents.Invoke();
}

void LobbyModelObjectButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    deselectEvents.Invoke();
}

} // namespace ZUNT::VR::Morv
