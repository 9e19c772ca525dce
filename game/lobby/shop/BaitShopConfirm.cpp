/*
 * Lets the player pick how many of the selected bait to buy and hands that count to the submit
 * callback. SetData takes the bait and the starting count from the shop manager, so an item has to
 * be selected first. Each count change is clamped and then redrawn by UpdateBuyCount. The two
 * callbacks form a pair: the answer that goes through clears both, so one question gets at most
 * one answer.
 */
#include "game/lobby/shop/BaitShopConfirm.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyNavigatorManager.h"
#include "game/lobby/shop/ShopManager.h"
#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

void BaitShopConfirm::SetData(CountCallback submit, Callback cancel) {
    const ShopManager* shop = ShopManager::Instance();
    const auto& item = shop ? shop->SelectedShopItem() : nullptr;
    const auto bait = item ? item->GetBait() : nullptr;
    baitId = item ? item->itemId : 0;
    if (Engine::UI::Text* label = confirmLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_CHOICE_COUNT_MESSAGE_FORMAT, bait ? bait->name.ToString() : std::string());
    onSubmit = std::move(submit);
    onCancel = std::move(cancel);
    UserDataManager* userData = UserDataManager::Instance();
    if (Engine::UI::Text* points = ownedFishingPointLabel.Get(); points && userData)
        points->text = std::to_string(userData->Player().FishingPoint());
    buyCount = shop ? shop->buyCount : 1;
    UpdateBuyCount();
}

int BaitShopConfirm::FreeRoom() const { return ShopManager::BaitFreeRoom(baitId); }

void BaitShopConfirm::AddBuyCount(int n) {
    // The room caps the count first and the floor of 1 comes last. With room for 30, 25 + 10 gives
    // 35 and is cut to 30; with no room at all the cap gives 0 and the floor lifts it to 1.
    buyCount = std::max(std::min(buyCount + n, FreeRoom()), 1);
    UpdateBuyCount();
}

void BaitShopConfirm::SubtractBuyCount(int n) {
    // Taking 10 from 4 gives -6, which is lifted to 1.
    buyCount = std::max(buyCount - n, 1);
    UpdateBuyCount();
}

void BaitShopConfirm::UpdateBuyCount() {
    const ShopManager* shop = ShopManager::Instance();
    // The points are checked against the whole count, not a single bait, so the colours can change
    // with each step. Without a shop manager the purchase counts as not affordable.
    const bool affordable = shop && shop->IsPurchasableSelectedItem(buyCount);
    if (Engine::UI::Text* count = buyCountText.Get()) {
        count->color = affordable ? canBuyTextColor : canNotBuyTextColor;
        count->text = std::to_string(buyCount);
    }
    if (Engine::UI::Text* buy = buyButtonText.Get()) buy->color = affordable ? canBuyTextColor : canNotBuyTextColor;
    if (Engine::UI::Text* price = priceText.Get()) {
        price->color = affordable ? canBuyPriceColor : canNotBuyPriceColor;
        const auto& item = shop ? shop->SelectedShopItem() : nullptr;
        price->text = item ? std::to_string(ShopManager::TotalPrice(*item, buyCount)) : std::string();
    }
    if (Engine::UI::Image* button = buyButtonImage.Get()) button->color = affordable ? canBuyButtonColor : canNotBuyButtonColor;
    const Engine::Color& add = buyCount < FreeRoom() ? enableCountChangeButtonColor : disableCountChangeButtonColor;
    const Engine::Color& subtract = buyCount > 1 ? enableCountChangeButtonColor : disableCountChangeButtonColor;
    for (const auto* ref : {&addSingleButtonBackgroundImage, &addMultiButtonBackgroundImage})
        if (Engine::UI::Image* image = ref->Get()) image->color = add;
    for (const auto* ref : {&substructSingleButtonBackgroundImage, &substructMultiButtonBackgroundImage})
        if (Engine::UI::Image* image = ref->Get()) image->color = subtract;
}

void BaitShopConfirm::OnSubmit() {
    const ShopManager* shop = ShopManager::Instance();
    // A refusal leaves both callbacks in place, so the player can lower the count and press again.
    if (!shop || !shop->IsPurchasableSelectedItem(buyCount)) {
        if (LobbyNavigatorManager* guide = LobbyNavigatorManager::Instance()) guide->PlayShopShotageNavigator();
        return;
    }
    // This catches the count of 1 that stays on display when the room is 0.
    if (buyCount > FreeRoom()) return;
    // Both callbacks are let go before submit runs, so a second press or a late cancel finds
    // nothing to call.
    onCancel = nullptr;
    if (CountCallback submit = std::exchange(onSubmit, nullptr)) submit(buyCount);
}

void BaitShopConfirm::OnCancel() {
    onSubmit = nullptr;
    if (Callback cancel = std::exchange(onCancel, nullptr)) cancel();
}

void BaitShopConfirm::OnCancelPressed() {
    UI3DGroup::OnCancelPressed();
    OnCancel();
}

} // namespace ZUNT::VR::Morv
