/*
 * Turns one page of item ids into the state of a fixed set of buttons: loading markers first, then
 * the items themselves, then the frame on the chosen one. The loops run over the buttons and not
 * over the ids, so cells left from a fuller page are switched off. Clicks and pointer moves travel
 * the other way, from a button's index to the listener, where an unset callback is skipped.
 */
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"

#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"
#include "game/lobby/avatar/LobbyUIAvatarItemPager.h"
#include "platform/engine/SceneObject.h"

namespace ZUNT::VR::Morv {

LobbyUIAvatarItemButton* LobbyUIAvatarItemGrid::ItemButton(int index) const {
    if (index < 0 || index >= ButtonCount()) return nullptr;
    // The cast gives null for an empty slot or a button of another kind, which is why each loop
    // here tests the result before using it.
    return dynamic_cast<LobbyUIAvatarItemButton*>(buttons[static_cast<size_t>(index)].Get());
}

void LobbyUIAvatarItemGrid::ShowLoading(const std::vector<int>& itemIds, AvatarItemCategory category) {
    // ShownCount leaves out the trailing mannequin id: 7 ids on a hair page light up 6 buttons.
    const int shown = LobbyUIAvatarItemPager::ShownCount(itemIds, category);
    for (int i = 0; i < ButtonCount(); ++i) {
        LobbyUIAvatarItemButton* button = ItemButton(i);
        if (!button) continue;
        if (i < shown) {
            button->GetSceneObject()->SetActive(true);
            button->ShowLoading();
        } else {
            // The marker is taken off before the cell goes inactive, so it does not reappear when
            // a later page uses the cell.
            button->HideLoading();
            button->GetSceneObject()->SetActive(false);
        }
    }
}

void LobbyUIAvatarItemGrid::HideLoading() {
    for (int i = 0; i < ButtonCount(); ++i)
        if (LobbyUIAvatarItemButton* button = ItemButton(i)) button->HideLoading();
}

void LobbyUIAvatarItemGrid::SetItems(const std::vector<int>& itemIds, AvatarItemCategory category) {
    const int shown = LobbyUIAvatarItemPager::ShownCount(itemIds, category);
    for (int i = 0; i < ButtonCount(); ++i) {
        LobbyUIAvatarItemButton* button = ItemButton(i);
        if (!button) continue;
        const bool used = i < shown;
        button->GetSceneObject()->SetActive(used);
        button->SetEnabled(used);
        // The button index doubles as the index into the ids, which holds because shown is never
        // larger than the list.
        if (used) button->SetItemId(itemIds[static_cast<size_t>(i)], category);
    }
}

void LobbyUIAvatarItemGrid::Hide() {
    for (int i = 0; i < ButtonCount(); ++i) {
        if (LobbyUIAvatarItemButton* button = ItemButton(i)) {
            button->GetSceneObject()->SetActive(false);
            button->SetEnabled(false);
        }
    }
}

void LobbyUIAvatarItemGrid::SelectGridItem(int itemId, bool tweenSelected, bool tweenDeselected) {
    for (int i = 0; i < ButtonCount(); ++i) {
        LobbyUIAvatarItemButton* button = ItemButton(i);
        if (!button) continue;
        // Buttons compare by item id, not by index; when no button has the id, the frame
        // disappears from the whole page.
        if (button->ItemId() == itemId) button->ShowSelected(tweenSelected);
        else button->HideSelected(tweenDeselected);
    }
}

void LobbyUIAvatarItemGrid::HideAllAddendums() {
    for (int i = 0; i < ButtonCount(); ++i) {
        if (LobbyUIAvatarItemButton* button = ItemButton(i)) {
            button->HideSelected(false);
            button->HidePurchaseRequired();
            button->HideLock();
        }
    }
}

void LobbyUIAvatarItemGrid::OnGridButtonPressed(int index) {
    // The frame moves before the base class handles the press, so it is already on the pressed
    // item by then.
    if (LobbyUIAvatarItemButton* button = ItemButton(index)) SelectGridItem(button->ItemId(), true, true);
    UI3DGrid::OnGridButtonPressed(index);
}

void LobbyUIAvatarItemGrid::OnUnlockRequirementButtonPressed(int index) {
    if (listener.onUnlockRequirementPressed) listener.onUnlockRequirementPressed(index);
}

void LobbyUIAvatarItemGrid::OnPurchaseButtonPressed(int index) {
    if (listener.onPurchasePressed) listener.onPurchasePressed(index);
}

void LobbyUIAvatarItemGrid::OnGridButtonSelected(int index) {
    if (listener.onSelected) listener.onSelected(index);
}

void LobbyUIAvatarItemGrid::OnGridButtonDeselected() {
    if (listener.onDeselected) listener.onDeselected();
}

} // namespace ZUNT::VR::Morv
