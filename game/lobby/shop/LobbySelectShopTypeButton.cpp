/*
 * Extends a button's select and deselect: selecting plays the guide line for the button's shop
 * type and shows the name object, deselecting hides it again. The base class handles each event
 * first.
 */
#include "game/lobby/shop/LobbySelectShopTypeButton.h"

#include "game/lobby/LobbyNavigatorManager.h"

namespace ZUNT::VR::Morv {

void LobbySelectShopTypeButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    // Only the spoken line depends on the guide; the name below shows without one.
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) {
        switch (buttonType) {
            case ButtonType::Rod: guide->PlaySelectShopRodNavigator(); break;
            case ButtonType::Bait: guide->PlaySelectShopBaitNavigator(); break;
            case ButtonType::Avatar: guide->PlaySelectShopAvatarNavigator(); break;
        }
    }
    if (Engine::SceneObject* name = typeNameObject.Get()) name->SetActive(true);
}

void LobbySelectShopTypeButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    if (Engine::SceneObject* name = typeNameObject.Get()) name->SetActive(false);
}

} // namespace ZUNT::VR::Morv
