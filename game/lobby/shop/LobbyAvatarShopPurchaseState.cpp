/*
 * Carries out the purchase on entry. A missing item or a refused purchase goes straight back to
 * the avatar shop with nothing saved; a completed one is saved and then shown in a window whose
 * two answers both lead to that shop.
 */
#include "game/lobby/shop/LobbyAvatarShopPurchaseState.h"

#include <string>

#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/LobbyStateMachine.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

void LobbyAvatarShopPurchaseState::Enter() {
    LobbyState::Enter();
    using S = LobbyStateMachine::LobbyState;
    ShopManager* shop = ShopManager::Instance();
    // The copied pointer keeps the item alive until the end of this method, even if the shop
    // manager's selection changes during the purchase.
    const std::shared_ptr<const MasterShopItem> item = shop->SelectedShopItem();
    if (!item || shop->PurchaseBySoftCurrency(item->id) != ShopManager::PurchaseResult::Purchased) {
        owner.ChangeState(S::AvatarShop);
        return;
    }
    if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayPurchaseShopRodNavigate();
    UserDataManager::Instance()->Save();
    const auto avatarItem = item->GetAvagtarItem();
    LobbyUIManager::Instance()->ShowShopPurchaseWindow(
        false, [this] { owner.ChangeState(S::AvatarShop); }, [this] { owner.ChangeState(S::AvatarShop); },
        avatarItem ? avatarItem->name.ToString() : std::string(), shop->buyCount);
}

} // namespace ZUNT::VR::Morv
