/*
 * Places the shared globe in this counter's window and passes presses on it to the caller. SetData
 * stores the callbacks and attaches the globe and its pressable volume; Hide takes the volume
 * back. A lock flag and the control counter's map state together decide whether a press counts.
 */
#include "game/lobby/menu/LobbyFishingMapSelect.h"

#include <utility>

#include "game/lobby/menu/LobbyControlCounter.h"
#include "game/lobby/menu/LobbyCounterButton.h"
#include "game/lobby/menu/LobbyMap.h"
#include "game/lobby/menu/LobbyRotaryCounter.h"

namespace ZUNT::VR::Morv {

void LobbyFishingMapSelect::SetData(Callback onSelect, Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight) {
    onSelectMap = std::move(onSelect);
    // Both the globe and its mount are needed; if either is missing, the volume stays where it is
    // too, while the callbacks are still set.
    if (LobbyMap* globe = lobbyMap.Get(); globe && lobbyMapTransform) {
        Engine::Transform& transform = globe->GetTransform();
        transform.SetParent(lobbyMapTransform.Get(), false);
        transform.SetLocalPosition(Engine::Vector3(0.0f));
        transform.SetLocalScale(Engine::Vector3(0.5f));
        globe->CleanMapObject();
        if (Engine::Transform* volume = mapSelectColliesionTransform.Get()) {
            volume->SetParent(&transform, false);
            volume->SetLocalPosition(Engine::Vector3(0.0f));
        }
    }
    if (LobbyCounterButton* arrows = counterButton.Get())
        arrows->SetData(std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
}

void LobbyFishingMapSelect::Show() {
    UI3DGroup::Show();
    if (LobbyControlCounter* counter = controlCounter.Get(); counter && !counter->IsShownMap()) counter->ShowMap();
}

// The volume returns to this group so it does not stay on the globe. Show does not move it back;
// SetData does.
void LobbyFishingMapSelect::Hide() {
    UI3DGroup::Hide();
    if (Engine::Transform* volume = mapSelectColliesionTransform.Get()) volume->SetParent(&GetTransform(), false);
}

void LobbyFishingMapSelect::OnSelectMap() {
    const LobbyControlCounter* counter = controlCounter.Get();
    // A press is dropped while locked, without a counter, or before the map is shown.
    if (isLock || !counter || !counter->IsShownMap()) return;
    if (onSelectMap) onSelectMap();
}

// The flag alone stops OnSelectMap; the rest removes the arrows and guide from view and blocks
// interaction.
void LobbyFishingMapSelect::LockButton() {
    isLock = true;
    if (LobbyCounterButton* arrows = counterButton.Get()) arrows->Owner().SetActive(false);
    SetNoninteractable();
    if (Engine::SceneObject* guide = mapGuideObject.Get()) guide->SetActive(false);
}

void LobbyFishingMapSelect::UnlockButton() {
    isLock = false;
    if (LobbyCounterButton* arrows = counterButton.Get()) arrows->Owner().SetActive(true);
}

void LobbyFishingMapSelectButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnSelect(eventData);
    if (LobbyRotaryCounter* table = rotaryCounter.Get()) table->Controllable(false);
}

// Gives back the control that OnSelect took from the table, so the two calls must come in pairs.
void LobbyFishingMapSelectButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DButton::OnDeselect(eventData);
    if (LobbyRotaryCounter* table = rotaryCounter.Get()) table->Controllable(true);
}

} // namespace ZUNT::VR::Morv
