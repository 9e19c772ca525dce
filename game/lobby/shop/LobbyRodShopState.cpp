/*
 * Runs the rod purchase inside one lobby state: the list, the question, then the buying and its
 * window, with currentState marking the step. The selected item passes between the steps through
 * the shop manager, not as an argument. ShowPurchase runs only from the callback of the question's
 * hide, and a purchase that fails goes through ReturnToSelect, which puts the list up again.
 */
#include "game/lobby/shop/LobbyRodShopState.h"

#include <utility>

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/services/ServerRequestManager.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

void LobbyRodShopState::Enter() {
    LobbyTackleShopState::Enter();
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayShopRodNavigator();
    ShowShop();
}

void LobbyRodShopState::ShowShop() {
    LobbyUIManager::Instance()->ShowRodShop([this](const auto& item, bool flag) { OnSelect(item, flag); },
                                            [this](bool flag) { OnCancel(flag); });
}

void LobbyRodShopState::ShowNextIndex() { LobbyUIManager::Instance()->NextRodShopShowIndex(); }
void LobbyRodShopState::ShowPreviousIndex() { LobbyUIManager::Instance()->PrevRodShopShowIndex(); }
void LobbyRodShopState::UpdateItems() { LobbyUIManager::Instance()->UpdateRodShopList(); }
// The callback is moved on to the UI manager, so the caller's follow-up step depends on the hide
// and is not run here.
void LobbyRodShopState::HideShop(std::function<void()> onHidden) { LobbyUIManager::Instance()->HideRodShop(std::move(onHidden)); }

void LobbyRodShopState::ReturnToSelect() {
    currentState = State::Select;
    ShowShop();
}

void LobbyRodShopState::ShowConfirm() {
    const auto& item = ShopManager::Instance()->SelectedShopItem();
    if (const auto rod = item ? item->GetRod() : nullptr)
        if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayConfirmShopRodNavigator(*rod);
    currentState = State::Confirm;
    // The two answers close the question differently. Submit passes false and leaves showing the
    // list to ReturnToSelect if the purchase fails; cancel passes true and only sets the step back
    // to Select.
    LobbyUIManager::Instance()->ShowRodShopConfirm(
        true, [this] { LobbyUIManager::Instance()->HideRodShopConfirm([this] { ShowPurchase(); }, false); },
        [this] {
            LobbyUIManager::Instance()->HideRodShopConfirm({}, true);
            currentState = State::Select;
        });
}

void LobbyRodShopState::ShowPurchase() {
    currentState = State::Purchase;
    ShopManager* shop = ShopManager::Instance();
    // A copy, not a reference, so the item outlives any change of the selection while the purchase
    // and its window are set up.
    const std::shared_ptr<const MasterShopItem> item = shop->SelectedShopItem();
    if (!item || shop->PurchaseBySoftCurrency(item->id) != ShopManager::PurchaseResult::Purchased) {
        ReturnToSelect();
        return;
    }
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayPurchaseShopRodNavigate();
    // The local save comes first and does not depend on the server manager, so the purchase is
    // kept even when there is none to send it.
    UserDataManager::Instance()->Save();
    // The only purchase the game server hears of at once.
    if (ServerRequestManager* server = ServerRequestManager::Instance()) server->SendSaveData();
    const auto rod = item->GetRod();
    const int rodId = item->itemId;
    // The id is captured by value, since the callback can run after this method has returned.
    ShowPurchaseWindow(rod ? rod->name.ToString() : std::string(), shop->buyCount,
                       [rodId] { UserDataManager::Instance()->Player().SetActiveRodId(rodId); });
}

} // namespace ZUNT::VR::Morv
