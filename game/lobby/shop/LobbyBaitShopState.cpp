/*
 * Runs the bait purchase inside one lobby state, with currentState marking the step: Select on the
 * list, Confirm for the count, Purchase for the buying and its window. The shop manager carries
 * the selected item and the count from one step to the next, and the base class supplies the
 * select and cancel handling. Cancelling the question or failing to buy leads back to Select.
 */
#include "game/lobby/shop/LobbyBaitShopState.h"

#include <utility>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

void LobbyBaitShopState::Enter() {
    LobbyTackleShopState::Enter();
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayShopBaitNavigator();
    ShowShop();
}

void LobbyBaitShopState::ShowShop() {
    LobbyUIManager::Instance()->ShowBaitShop([this](const auto& item, bool flag) { OnSelect(item, flag); },
                                             [this](bool flag) { OnCancel(flag); });
}

void LobbyBaitShopState::ShowNextIndex() { LobbyUIManager::Instance()->NextBaitShopShowIndex(); }
void LobbyBaitShopState::ShowPreviousIndex() { LobbyUIManager::Instance()->PrevBaitShopShowIndex(); }
void LobbyBaitShopState::UpdateItems() { LobbyUIManager::Instance()->UpdateBaitShop(); }
void LobbyBaitShopState::HideShop(std::function<void()> onHidden) { LobbyUIManager::Instance()->HideBaitShop(std::move(onHidden)); }

void LobbyBaitShopState::ShowConfirm() {
    currentState = State::Confirm;
    const auto& item = ShopManager::Instance()->SelectedShopItem();
    // The guide's line needs the bait's own record; without one the question still opens, just
    // without the line.
    if (const auto bait = item ? item->GetBait() : nullptr)
        if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayConfirmShopBaitNavigator(*bait);
    LobbyUIManager::Instance()->ShowBaitShopConfirm(
        true,
        [this](int count) {
            // The count is stored before the question closes, since ShowPurchase runs from the
            // hide's callback and reads it from the shop manager.
            ShopManager::Instance()->buyCount = count;
            LobbyUIManager::Instance()->HideBaitShopConfirm([this] { ShowPurchase(); }, true);
            currentState = State::Purchase;
        },
        [this] {
            LobbyUIManager::Instance()->HideBaitShopConfirm({}, true);
            currentState = State::Select;
        });
}

void LobbyBaitShopState::ShowPurchase() {
    currentState = State::Purchase;
    ShopManager* shop = ShopManager::Instance();
    const std::shared_ptr<const MasterShopItem> item = shop->SelectedShopItem();
    // The null check comes first, so the purchase is tried only with an item. Any result other
    // than Purchased ends here, before the guide speaks or anything is saved.
    if (!item || shop->PurchaseBySoftCurrency(item->id) != ShopManager::PurchaseResult::Purchased) {
        currentState = State::Select;  // the confirmation closed back onto the shop window
        return;
    }
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayPurchaseShopBaitNavigate();
    UserDataManager::Instance()->Save();
    const auto bait = item->GetBait();
    const int baitId = item->itemId;
    // The callback holds the bait's id by value because it can run after this method has returned,
    // when its locals are gone.
    ShowPurchaseWindow(bait ? bait->name.ToString() : std::string(), shop->buyCount,
                       [baitId] { UserDataManager::Instance()->Player().SetActiveBaitId(baitId); });
}

} // namespace ZUNT::VR::Morv
