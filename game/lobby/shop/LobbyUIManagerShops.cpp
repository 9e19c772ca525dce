// The shops' windows as the lobby UI manager opens and closes them.
#include <utility>

#include "game/lobby/LobbyUIManager.h"
#include "game/lobby/shop/AvatarShop.h"
#include "game/lobby/shop/AvatarShopConfirm.h"
#include "game/lobby/shop/BaitShop.h"
#include "game/lobby/shop/BaitShopConfirm.h"
#include "game/lobby/shop/RodShop.h"
#include "game/lobby/shop/RodShopConfirm.h"
#include "game/lobby/shop/Shop.h"
#include "game/lobby/shop/ShopPurchaseWindow.h"

namespace ZUNT::VR::Morv {

// The handlers are handed over before the window opens, so it never shows with those of an earlier
// visit. Without a shop window the call returns at once and onShowFinished isn't called.
void LobbyUIManager::ShowShop(Callback onSubmitRod, Callback onSubmitBait, Callback onSubmitAvatar,
                              Callback onSubmitCounterButtonLeft, Callback onSubmitCounterButtonRight, Callback onShowFinished) {
    Shop* window = shop.Get();
    if (!window) return;
    window->SetData(std::move(onSubmitRod), std::move(onSubmitBait), std::move(onSubmitAvatar),
                    std::move(onSubmitCounterButtonLeft), std::move(onSubmitCounterButtonRight));
    ShowWindow(window, false, std::move(onShowFinished));
}

// The window pointer goes to HideWindow unchecked, here and in the other hide methods; a missing
// window is left for HideWindow to deal with.
void LobbyUIManager::HideShop() { HideWindow(shop.Get(), {}, false); }

// RodShop calls both handlers with a flag telling whether an unlock was seen for the first time.
// They stay set after hiding, until the next call here replaces them.
void LobbyUIManager::ShowRodShop(ShopItemChoice onSelect, ShopCancel onCancel) {
    RodShop* window = rodShop.Get();
    if (!window) return;
    window->onSelect = std::move(onSelect);
    window->onCancel = std::move(onCancel);
    ShowWindow(window, false);
}

void LobbyUIManager::HideRodShop(Callback onHideFinished) { HideWindow(rodShop.Get(), std::move(onHideFinished), false); }

// The confirmation gets fresh handlers on each opening, so a submit can't run the action of an
// earlier choice. The caller decides through additive how ShowWindow opens it.
void LobbyUIManager::ShowRodShopConfirm(bool additive, Callback onSubmit, Callback onCancel) {
    RodShopConfirm* window = rodShopConfirm.Get();
    if (!window) return;
    window->SetData(std::move(onSubmit), std::move(onCancel));
    ShowWindow(window, additive);
}

void LobbyUIManager::HideRodShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(rodShopConfirm.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// Works as ShowRodShop does, but the bait window's member for the choice is onSelectItem rather
// than onSelect.
void LobbyUIManager::ShowBaitShop(ShopItemChoice onSelectItem, ShopCancel onCancel) {
    BaitShop* window = baitShop.Get();
    if (!window) return;
    window->onSelectItem = std::move(onSelectItem);
    window->onCancel = std::move(onCancel);
    ShowWindow(window, false);
}

void LobbyUIManager::HideBaitShop(Callback onHideFinished) { HideWindow(baitShop.Get(), std::move(onHideFinished), false); }

// Unlike the rod and avatar confirmations, the submit handler receives an int from the window, so
// it can't be swapped for a plain Callback.
void LobbyUIManager::ShowBaitShopConfirm(bool additive, std::function<void(int)> onSubmit, Callback onCancel) {
    BaitShopConfirm* window = baitShopConfirm.Get();
    if (!window) return;
    window->SetData(std::move(onSubmit), std::move(onCancel));
    ShowWindow(window, additive);
}

void LobbyUIManager::HideBaitShopConfirm(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(baitShopConfirm.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// This window is initialized here explicitly, whereas RodShop does it in its own Show. Initialize
// runs before the new handlers are stored, so it can't call them. The cancel handler takes no
// unlock flag.
void LobbyUIManager::ShowAvatarShop(AvatarItemChoice onSelect, Callback onCancel) {
    AvatarShop* window = avatarShop.Get();
    if (!window) return;
    window->Initialize();
    window->onSelect = std::move(onSelect);
    window->onCancel = std::move(onCancel);
    ShowWindow(window, false);
}

void LobbyUIManager::HideAvatarShop() { HideWindow(avatarShop.Get(), {}, false); }

void LobbyUIManager::ShowAvatarShopConfirm(bool additive, Callback onSubmit, Callback onCancel) {
    AvatarShopConfirm* window = avatarShopConfirm.Get();
    if (!window) return;
    window->SetData(std::move(onSubmit), std::move(onCancel));
    ShowWindow(window, additive);
}

// Passes true for returning to the previous additive group, where the rod and bait versions let
// the caller choose.
void LobbyUIManager::HideAvatarShopConfirm(Callback onFinished) { HideWindow(avatarShopConfirm.Get(), std::move(onFinished), true); }

// LobbyTackleShopState opens this additively, with one handler that equips and one that doesn't. A
// missing window means neither handler is stored or called, so the flow waiting on them doesn't go
// on.
void LobbyUIManager::ShowShopPurchaseWindow(bool additive, Callback onSubmit, Callback onCancel, const std::string& name,
                                            int count) {
    ShopPurchaseWindow* window = shopPurchaseWidnow.Get();
    if (!window) return;
    window->SetData(std::move(onSubmit), std::move(onCancel), name, count);
    ShowWindow(window, additive);
}

// LobbyTackleShopState passes false and opens its equip hint from onFinished, which makes that
// callback the link to the next step.
void LobbyUIManager::HideShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(shopPurchaseWidnow.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// Uses a separate window object from ShowShopPurchaseWindow, though of the same type. The SetData
// overload with a single handler is chosen by the arguments.
void LobbyUIManager::ShowSingularConfirmShopPurchaseWindow(bool additive, Callback onConfirm, const std::string& name, int count) {
    ShopPurchaseWindow* window = shopSingularConfirmPurchaseWindow.Get();
    if (!window) return;
    window->SetData(std::move(onConfirm), name, count);
    ShowWindow(window, additive);
}

void LobbyUIManager::HideSingularConfirmShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(shopSingularConfirmPurchaseWindow.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// Shares its window with ShowSingularConfirmShopPurchaseWindow, so the two can't be up side by
// side: the later call's SetData applies to the same object. This overload passes neither name nor
// count.
void LobbyUIManager::ShowNoItemNameShopPurchaseWindow(bool additive, Callback onConfirm) {
    ShopPurchaseWindow* window = shopSingularConfirmPurchaseWindow.Get();
    if (!window) return;
    window->SetData(std::move(onConfirm));
    ShowWindow(window, additive);
}

// Closes the same window as HideSingularConfirmShopPurchaseWindow, whichever of the two show
// methods opened it.
void LobbyUIManager::HideNoItemNameShopPurchaseWindow(Callback onFinished, bool returnToPreviousAdditiveGroup) {
    HideWindow(shopSingularConfirmPurchaseWindow.Get(), std::move(onFinished), returnToPreviousAdditiveGroup);
}

// Rebuilds the rod list in place: RodShop hands a new list to its row, which keeps the page it is
// on.
void LobbyUIManager::UpdateRodShopList() {
    if (RodShop* window = rodShop.Get()) window->UpdateItems();
}
// This and the other paging methods only forward. For rods, the row itself ignores the request at
// either end of the list or during a slide.
void LobbyUIManager::NextRodShopShowIndex() {
    if (RodShop* window = rodShop.Get()) window->ShowNextIndex();
}
void LobbyUIManager::PrevRodShopShowIndex() {
    if (RodShop* window = rodShop.Get()) window->ShowPreviousIndex();
}
void LobbyUIManager::UpdateBaitShop() {
    if (BaitShop* window = baitShop.Get()) window->UpdateItems();
}
void LobbyUIManager::NextBaitShopShowIndex() {
    if (BaitShop* window = baitShop.Get()) window->ShowNextIndex();
}
void LobbyUIManager::PrevBaitShopShowIndex() {
    if (BaitShop* window = baitShop.Get()) window->ShowPreviousIndex();
}
// The avatar shop pages through the same kind of forwarding, and a missing window makes the call
// do nothing.
void LobbyUIManager::NextAvatarShopShowIndex() {
    if (AvatarShop* window = avatarShop.Get()) window->ShowNextIndex();
}
void LobbyUIManager::PrevAvatarShopShowIndex() {
    if (AvatarShop* window = avatarShop.Get()) window->ShowPreviousIndex();
}

} // namespace ZUNT::VR::Morv
