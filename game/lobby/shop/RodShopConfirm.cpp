/*
 * Shows what the selected item costs and turns a button press into one callback. SetData writes
 * the question, then FillPriceAndPoints stores both callbacks and colours the price and button.
 * The item is read from ShopManager at that moment, so it must be chosen before SetData is called.
 */
#include "game/lobby/shop/RodShopConfirm.h"

#include <utility>

#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/shop/ShopManager.h"
#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

void RodShopConfirm::SetData(Callback submit, Callback cancel) {
    const ShopManager* shop = ShopManager::Instance();
    // No manager, no selection or an item without a rod all end in a null rod, and the question is
    // then written with an empty name.
    const auto rod = shop && shop->SelectedShopItem() ? shop->SelectedShopItem()->GetRod() : nullptr;
    if (Engine::UI::Text* label = confirmLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_CONFIRM_MESSAGE_FORMAT, rod ? rod->name.ToString() : std::string());
    FillPriceAndPoints(std::move(submit), std::move(cancel));
}

void RodShopConfirm::FillPriceAndPoints(Callback submit, Callback cancel) {
    onSubmit = std::move(submit);
    onCancel = std::move(cancel);
    const ShopManager* shop = ShopManager::Instance();
    UserDataManager* userData = UserDataManager::Instance();
    if (Engine::UI::Text* owned = ownedPointText.Get(); owned && userData)
        owned->text = std::to_string(userData->Player().FishingPoint());
    const auto& item = shop ? shop->SelectedShopItem() : nullptr;
    if (Engine::UI::Text* price = priceText.Get()) price->text = item ? ShopTexts::Price(item->price) : std::string();
    const bool affordable = shop && shop->IsPurchasableSelectedItem();
    if (Engine::UI::Text* price = priceText.Get()) price->color = affordable ? canBuyPriceColor : canNotBuyPriceColor;
    if (Engine::UI::Text* buy = buyButtonText.Get()) buy->color = affordable ? canBuyTextColor : canNotBuyTextColor;
    if (Engine::UI::Image* button = buyButonImage.Get()) button->color = affordable ? canBuyButtonColor : canNotBuyButtonColor;
}

void RodShopConfirm::OnSubmit() {
    const ShopManager* shop = ShopManager::Instance();
    // The balance is asked again at the press, whatever the colours show; a refusal leaves both
    // callbacks stored, so the player can still cancel.
    if (!shop || !shop->IsPurchasableSelectedItem()) {
        if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayShopShotageNavigator();
        return;
    }
    onCancel = nullptr;
    // The member is emptied before the call, so a callback that fills this window again keeps the
    // callbacks it sets.
    if (Callback submit = std::exchange(onSubmit, nullptr)) submit();
}

void RodShopConfirm::OnCancel() {
    onSubmit = nullptr;
    if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
}

void RodShopConfirm::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    OnCancel();
}

} // namespace ZUNT::VR::Morv
