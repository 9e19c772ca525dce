#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"

#include "framework/core/Debug.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

void LobbyUIAvatarCustomization::ShowUnlockRequirement(const MasterShopItem& shopItem) {
    showingPopupWindow = true;
    LobbyUIManager::Instance()->ShowMessageWindow(true, ShopManager::GetUnlockRequirementText(shopItem),
                                                  [this] { OnUnlockRequirementHidden(); });
}

void LobbyUIAvatarCustomization::OnUnlockRequirementHidden() {
    showingPopupWindow = false;
    LobbyUIManager::Instance()->HideMessageWindow({});
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
}

void LobbyUIAvatarCustomization::ShowPurchaseWindow() {
    showingPopupWindow = true;
    LobbyUIManager::Instance()->ShowAvatarShopConfirm(true, [this] { OnPurchaseConfirmed(); }, [this] { OnPurchaseCanceled(); });
}

void LobbyUIAvatarCustomization::OnPurchaseConfirmed() {
    ShopManager* shop = ShopManager::Instance();
    const auto& item = shop ? shop->SelectedShopItem() : nullptr;
    if (!item) {
        DEBUG_LOG_ERROR("An avatar item purchase was confirmed with no item chosen; nothing bought");
        OnPurchaseCanceled();
        return;
    }
    const ShopManager::PurchaseResult result = shop->PurchaseBySoftCurrency(item->id);
    if (result != ShopManager::PurchaseResult::Purchased) {
        DEBUG_LOG_ERROR("Avatar shop item {0} was not bought (result {1})", item->id, static_cast<int>(result));
        LobbyUIManager::Instance()->HideAvatarShopConfirm({});
        showingPopupWindow = false;
        if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
        return;
    }
    if (UserDataManager* userData = UserDataManager::Instance()) userData->Save();
    LobbyUIManager::Instance()->ShowNoItemNameShopPurchaseWindow(false, [this] { OnPurchaseCompleted(); });
}

void LobbyUIAvatarCustomization::OnPurchaseCompleted() {
    showingPopupWindow = false;
    LobbyUIManager::Instance()->HideNoItemNameShopPurchaseWindow({}, true);
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
}

void LobbyUIAvatarCustomization::OnPurchaseCanceled() {
    showingPopupWindow = false;
    LobbyUIManager::Instance()->HideAvatarShopConfirm({});
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
}

} // namespace ZUNT::VR::Morv
