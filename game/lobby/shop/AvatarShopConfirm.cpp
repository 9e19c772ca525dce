/*
 * Sets a fixed purchase text if the label exists, then leaves price, points and both callbacks to
 * FillPriceAndPoints.
 */
#include "game/lobby/shop/AvatarShopConfirm.h"

#include <utility>

#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

void AvatarShopConfirm::SetData(Callback submit, Callback cancel) {
    if (Engine::UI::Text* label = confirmLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_PURCHASE_NO_ITEM_NAME);
    FillPriceAndPoints(std::move(submit), std::move(cancel));
}

} // namespace ZUNT::VR::Morv
