/*
 * Shows one page of a shop's items in a fixed row of cells and turns pages by sliding that row
 * out, changing its contents and sliding it back in. showIndex is the list index of the first
 * cell; paging moves it by CellCount(), and UpdateList then refills the cells, arrows and point
 * label from it. Cell events come through this window, so isListSwitching can hold back choices
 * while the row moves. Initialize has to run before the cells' events can reach the shop.
 */
#include "game/lobby/shop/LobbyShopSwipeListWindow.h"

#include <string>
#include <utility>

#include "framework/core/sound/SoundEvent.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

void LobbyShopSwipeListWindow::Initialize(ShopItemList items, ItemCallback submitCell, ItemCallback selectCell,
                                          Callback deselectCell) {
    shopItemList = std::move(items);
    onSubmitCell = std::move(submitCell);
    onSelectCell = std::move(selectCell);
    onDeselectCell = std::move(deselectCell);
    showIndex = 0;
    hasNewUnlockedItem = false;
    // Assigning replaces earlier handlers, so repeated Initialize calls don't stack them. The
    // cells call this window rather than the shop's callbacks directly, which lets isListSwitching
    // filter their events.
    for (const auto& ref : itemListCell) {
        LobbyShopSwipeListCell* cell = ref.Get();
        if (!cell) continue;
        cell->onSubmit = [this](const std::shared_ptr<const MasterShopItem>& item) { OnSubmitCell(item); };
        cell->onSelect = [this](const std::shared_ptr<const MasterShopItem>& item) { OnSelectCell(item); };
        cell->onDeselect = [this] { OnDeselectCell(); };
    }
    // Comes last because it reads the list and showIndex set above, and may raise
    // hasNewUnlockedItem again.
    UpdateList();
}

void LobbyShopSwipeListWindow::UpdateList(ShopItemList items) {
    shopItemList = std::move(items);
    UpdateList();
}

// Without user data nothing counts as sold out. A bait stays on sale while the player owns fewer
// than its limit.
bool LobbyShopSwipeListWindow::IsSoldOut(const MasterShopItem& item) {
    UserDataManager* userData = UserDataManager::Instance();
    if (!userData) return false;
    const PlayerData& player = userData->Player();
    switch (item.itemType) {
        case ShopItemType::Rod: return player.GetRodData(item.itemId) != nullptr;
        case ShopItemType::Bait: {
            const BaitData* owned = player.GetBaitData(item.itemId);
            return owned && owned->IsCountMax();
        }
        case ShopItemType::Avatar: return player.GetAvatarItemData(item.itemId) != nullptr;
    }
    return false;
}

void LobbyShopSwipeListWindow::UpdateList() {
    UserDataManager* userData = UserDataManager::Instance();
    for (int k = 0; k < CellCount(); ++k) {
        LobbyShopSwipeListCell* cell = itemListCell[static_cast<size_t>(k)].Get();
        if (!cell) continue;
        const int index = showIndex + k;
        // A short last page or a null entry switches its cell off. With 12 items, 5 cells and
        // showIndex 10, the first two cells show items 10 and 11 and the other three are hidden.
        if (index < 0 || index >= ItemCount() || !shopItemList[static_cast<size_t>(index)]) {
            cell->Owner().SetActive(false);
            continue;
        }
        const std::shared_ptr<const MasterShopItem>& item = shopItemList[static_cast<size_t>(index)];
        cell->Owner().SetActive(true);
        cell->SetData(item);
        // Follows SetData because it replaces the price that SetData has just put up.
        if (IsSoldOut(*item)) cell->Soldout();
        // The unlock is recorded after SetData, so this cell was filled while it still counted as
        // unseen. The flag stays raised across pages until ResetHasNewUnlockItemCheck or
        // Initialize clears it.
        if (userData && item->IsUnlocked() && !userData->Player().HasSeenShopItemUnlock(*item)) {
            hasNewUnlockedItem = true;
            userData->Player().AddShopItemUnlockSeen(*item);
        }
    }
    if (Engine::SceneObject* left = allowL.Get()) left->SetActive(showIndex > 0);
    // With 12 items, index 5 gives 10 < 12 and shows the right arrow; index 10 gives 15 and hides
    // it.
    if (Engine::SceneObject* right = allowR.Get()) right->SetActive(showIndex + PAGE_ARROW_CELLS < ItemCount());
    UpdateFishingPoint();
}

void LobbyShopSwipeListWindow::UpdateFishingPoint() {
    UserDataManager* userData = UserDataManager::Instance();
    if (Engine::UI::Text* label = fishingPointLabel.Get(); label && userData)
        label->text = std::to_string(userData->Player().FishingPoint());
}

void LobbyShopSwipeListWindow::ShowNextIndex() {
    // With 12 items and 5 cells the index goes 0, 5, 10 and stops there, since 15 is past the end.
    if (isListSwitching || showIndex + CellCount() >= ItemCount()) return;
    Slide(-SLIDE_OFFSET_X, SLIDE_OFFSET_X, true);
}

void LobbyShopSwipeListWindow::ShowPreviousIndex() {
    if (isListSwitching || showIndex <= 0) return;
    Slide(SLIDE_OFFSET_X, -SLIDE_OFFSET_X, false);
}

void LobbyShopSwipeListWindow::Slide(float outX, float inX, bool forward) {
    if (SoundEventContainer* sounds = soundEventContainer.Get())
        if (SoundEvent* slide = (*sounds)["PlayOnSlide"]) slide->PostEvent();
    for (const auto& cell : itemListCell)
        if (cell) cell->HideAnimation();
    // Raised before anything moves, so a second swipe can't start another slide over this one.
    isListSwitching = true;

    auto turnPage = [this, forward] {
        // Tested again because this can run after the slide out, when UpdateList may have replaced
        // the list in the meantime.
        if (forward && showIndex + CellCount() < ItemCount()) {
            showIndex += CellCount();
            UpdateList();
        } else if (!forward && showIndex > 0) {
            showIndex -= CellCount();
            UpdateList();
        }
    };
    PositionTweener* tween = listPositionTweener.Get();
    if (!tween || !tween->Target()) {
        // A row without its slide pages at once.
        turnPage();
        for (const auto& cell : itemListCell)
            if (cell) cell->ShowAnimation();
        isListSwitching = false;
        return;
    }
    const Engine::Vector3 at = tween->Target()->LocalPosition();
    // Going forward the row starts from where it is; going back it starts from the middle.
    tween->SetFromToValues(Engine::Vector3(forward ? at.x : 0.0f, at.y, at.z), Engine::Vector3(outX, at.y, at.z));
    tween->PlayForward([this, inX, turnPage] {
        turnPage();
        // Fetched again because this runs when the first tween ends. If the tweener or its target
        // is gone, the flag must still be cleared, or paging and choosing would stay blocked.
        PositionTweener* back = listPositionTweener.Get();
        if (!back || !back->Target()) {
            isListSwitching = false;
            return;
        }
        const Engine::Vector3 now = back->Target()->LocalPosition();
        back->SetFromToValues(Engine::Vector3(inX, now.y, now.z), Engine::Vector3(0.0f, now.y, now.z));
        for (const auto& cell : itemListCell)
            if (cell) cell->ShowAnimation();
        // Choices are accepted again only once the row is back at x = 0.
        back->PlayForward([this] { isListSwitching = false; });
    });
}

void LobbyShopSwipeListWindow::OnSubmitCell(const std::shared_ptr<const MasterShopItem>& item) {
    if (isListSwitching) return;
    if (onSubmitCell) onSubmitCell(item);
}

void LobbyShopSwipeListWindow::OnSelectCell(const std::shared_ptr<const MasterShopItem>& item) {
    if (isListSwitching) return;
    if (onSelectCell) onSelectCell(item);
}

// Passed on even during a slide: in RodShop it hides the sample, which would otherwise stay up
// while the row moves.
void LobbyShopSwipeListWindow::OnDeselectCell() {
    if (onDeselectCell) onDeselectCell();
}

} // namespace ZUNT::VR::Morv
