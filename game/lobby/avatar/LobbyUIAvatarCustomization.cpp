/*
 * Opens and closes the avatar screen and runs its pop-up flows. Initialize gives the panels a
 * pointer back to this object, Show and Hide go through the window groups of UIManager, and the
 * unlock and purchase flows go through LobbyUIManager with callbacks that return here.
 * showingPopupWindow goes up before a pop-up opens and comes down on each way out, where the item
 * panel then reloads its category so that its buttons match the new state.
 */
#include "game/lobby/avatar/LobbyUIAvatarCustomization.h"

#include <string>
#include <utility>

#include "framework/core/Debug.h"
#include "framework/interaction/ui/UIManager.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/LobbyUIManager.h"
#include "game/avatar/AvatarCustomizer.h"
#include "game/lobby/avatar/LobbyUIAvatarItemSelection.h"
#include "game/lobby/avatar/LobbyUIAvatarSkinTonePanel.h"
#include "game/lobby/avatar/LobbyUIAvatarTintPanel.h"
#include "game/lobby/shop/ShopManager.h"

namespace ZUNT::VR::Morv {

// The back pointer is set before the item selection's own Initialize, so that call can already
// reach this screen.
void LobbyUIAvatarCustomization::Initialize() {
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) {
        selection->avatarCustomization = this;
        selection->Initialize();
    }
    if (LobbyUIAvatarSkinTonePanel* panel = skinToneSelection.Get()) panel->avatarCustomization = this;
    if (LobbyUIAvatarTintPanel* panel = tintSelection.Get()) panel->avatarCustomization = this;
    Owner().SetActive(false);
}

void LobbyUIAvatarCustomization::Show() {
    if (Engine::UI::Text* text = levelText.Get()) {
        // A level with no master data row leaves the text empty instead of keeping an earlier
        // name.
        const auto level = MasterPlayerLevelCollection::Get(UserDataManager::Instance()->Player().Level());
        text->text = level ? level->name.ToString() : std::string();
    }
    Owner().SetActive(true);
    if (UIManager* ui = UIManager::Instance()) ui->ShowGroup(itemSelection.Get(), false);
}

// onFinished is kept in onHide, so the immediate path and the group's callback both end in OnHide
// and report from there.
void LobbyUIAvatarCustomization::Hide(std::function<void()> onFinished) {
    onHide = std::move(onFinished);
    // The callback looks this Ref up when it runs, so a screen that no longer resolves by then is
    // skipped, and its onFinished with it.
    const Engine::Ref<LobbyUIAvatarCustomization> self(this);
    UIManager* ui = UIManager::Instance();
    // With no manager or no panel there is no closing to wait for, so the screen finishes at once
    // and the caller still gets its callback.
    if (!ui || !itemSelection) {
        OnHide();
        return;
    }
    ui->HideGroup(itemSelection.Get(), [self] {
        if (LobbyUIAvatarCustomization* screen = self.Get()) screen->OnHide();
    });
}

void LobbyUIAvatarCustomization::OnHide() {
    Owner().SetActive(false);
    if (onHide) {
        // Moved out and cleared before the call, so a callback that calls Hide again can store a
        // new one without losing it afterwards.
        auto finished = std::move(onHide);
        onHide = nullptr;
        finished();
    }
}

void LobbyUIAvatarCustomization::ShowSkinToneSelection() {
    if (UIManager* ui = UIManager::Instance(); ui && skinToneSelection) ui->ShowGroup(skinToneSelection.Get(), true);
}

void LobbyUIAvatarCustomization::HideSkinToneSelection() {
    if (UIManager* ui = UIManager::Instance(); ui && skinToneSelection) ui->HideGroup(skinToneSelection.Get(), {}, true);
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
}

void LobbyUIAvatarCustomization::ShowTintSelection() {
    if (UIManager* ui = UIManager::Instance(); ui && tintSelection) ui->ShowGroup(tintSelection.Get(), true);
}

void LobbyUIAvatarCustomization::HideTintSelection() {
    if (AvatarCustomizer* customizer = AvatarCustomizer::Instance()) customizer->RestoreAvatarToBaseState();
    if (UIManager* ui = UIManager::Instance(); ui && tintSelection) ui->HideGroup(tintSelection.Get(), {}, true);
    if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
}

void LobbyUIAvatarCustomization::ShowUnlockRequirement(const MasterShopItem& shopItem) {
    // Raised before the window opens, so an item button that loses its selection to the pop-up
    // already finds the flag set.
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
    // A missing ShopManager also gives a null item, so the one check below covers both cases and
    // shop can be used freely after it.
    const auto& item = shop ? shop->SelectedShopItem() : nullptr;
    if (!item) {
        DEBUG_LOG_ERROR("An avatar item purchase was confirmed with no item chosen; nothing bought");
        OnPurchaseCanceled();
        return;
    }
    const ShopManager::PurchaseResult result = shop->PurchaseBySoftCurrency(item->id);
    // Any other result closes the confirm window and reloads the page, with no save and no success
    // window.
    if (result != ShopManager::PurchaseResult::Purchased) {
        DEBUG_LOG_ERROR("Avatar shop item {0} was not bought (result {1})", item->id, static_cast<int>(result));
        LobbyUIManager::Instance()->HideAvatarShopConfirm({});
        showingPopupWindow = false;
        if (LobbyUIAvatarItemSelection* selection = itemSelection.Get()) selection->ReloadCustomizationCategory();
        return;
    }
    // Saved before the success window appears, so the purchase does not wait for the player to
    // close it. The pop-up flag stays up until OnPurchaseCompleted.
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
