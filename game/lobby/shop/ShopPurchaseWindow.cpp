/*
 * Words the message after a purchase and runs the chosen button's callback at most once. The three
 * SetData forms differ in their text and in whether a cancel action exists; each replaces both
 * callbacks, so nothing from an earlier purchase remains.
 */
#include "game/lobby/shop/ShopPurchaseWindow.h"

#include <utility>

#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

void ShopPurchaseWindow::SetData(Callback submit, Callback cancel, const std::string& name, int count) {
    if (Engine::UI::Text* label = purchaseLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT, name, count);
    onSubmit = std::move(submit);
    onCancel = std::move(cancel);
}

void ShopPurchaseWindow::SetData(Callback confirm, const std::string& name, int count) {
    if (Engine::UI::Text* label = purchaseLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_PURCHASE_FORMAT_NO_EQUIP, name, count);
    onSubmit = std::move(confirm);
    // Clearing it matters when the window is reused: an earlier purchase's cancel action would
    // otherwise still run.
    onCancel = nullptr;
}

void ShopPurchaseWindow::SetData(Callback confirm) {
    if (Engine::UI::Text* label = purchaseLabel.Get())
        label->text = ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_PURCHASE_CONFIRM_NO_ITEM_NAME);
    onSubmit = std::move(confirm);
    onCancel = nullptr;
}

// Both actions are cleared together: the window closes on either, so a second press does nothing.
void ShopPurchaseWindow::OnSubmit() {
    // Moved out before it is called, so a callback that fills the window again does not lose its
    // new actions.
    Callback submit = std::exchange(onSubmit, nullptr);
    onCancel = nullptr;
    if (submit) submit();
}

void ShopPurchaseWindow::OnCancel() {
    Callback cancel = std::exchange(onCancel, nullptr);
    onSubmit = nullptr;
    if (cancel) cancel();
}

} // namespace ZUNT::VR::Morv
