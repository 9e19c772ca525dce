/*
 * Runs one button of the avatar item grid: it picks the picture for an item id and decides whether
 * the item shows as locked, unlocking, for sale or free to choose. SetItemId works that out from
 * master and user data, and the locked and purchaseRequired flags then steer a press. A newly
 * unlocked item plays an animation whose end comes back through
 * LobbyUIAvatarItemButtonUnlockBehaviour to OnAnimUnlockFinished. Setup has to come first, since
 * it makes the material that face items are drawn with.
 */
#include "game/lobby/avatar/LobbyUIAvatarItemButton.h"

#include <string>

#include "game/avatar/AvatarFace.h"
#include "game/avatar/AvatarParts.h"
#include "game/avatar/AvatarResourceLoader.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/avatar/LobbyUIAvatarItemGrid.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"

namespace ZUNT::VR::Morv {

const int LobbyUIAvatarItemButton::HASH_PARAM_TRIGGER_UNLOCK = Engine::Animator::StringToHash("TriggerUnlock");

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void Enable(const Engine::Ref<Engine::UI::Image>& image, bool enabled) {
    if (Engine::UI::Image* i = image.Get()) i->SetEnabled(enabled);
}

bool IsFace(AvatarItemCategory category) {
    return category == AvatarItemCategory::FaceBase || category == AvatarItemCategory::FaceHair ||
           category == AvatarItemCategory::FaceAccessory;
}

} // namespace

// Null when the grid is unset or of another kind, so callers check the result before use.
LobbyUIAvatarItemGrid* LobbyUIAvatarItemButton::AvatarItemGrid() const { return dynamic_cast<LobbyUIAvatarItemGrid*>(grid.Get()); }

bool LobbyUIAvatarItemButton::SelectedShown() const {
    const Engine::SceneObject* frame = selected.Get();
    return frame && frame->ActiveSelf();
}

void LobbyUIAvatarItemButton::Setup(UI3DGrid* owner, int index) {
    UI3DGridButton::Setup(owner, index);
    GetSceneObject()->SetActive(false);
    SetEnabled(false);
    if (Engine::UI::Image* mannequin = mannequinImage.Get()) {
        // Each button draws its own face, so it needs its own copy of the material.
        if (mannequin->material) mannequinMaterial = Engine::Material::Copy(*mannequin->material);
        mannequin->material = mannequinMaterial;
    }
    HideSelected(false);
    HideLoading();
    HideLock();
    HidePurchaseRequired();
}

void LobbyUIAvatarItemButton::OnTeardown() {
    mannequinMaterial.reset();
    UI3DGridButton::OnTeardown();
}

void LobbyUIAvatarItemButton::ShowLoading() {
    Enable(thumbnailImage, false);
    Enable(unequipImage, false);
    Enable(mannequinImage, false);
    Show(loading, true);
}

void LobbyUIAvatarItemButton::HideLoading() { Show(loading, false); }

// An id below 1 is the unequip choice, except in the face categories, which draw on the mannequin
// whatever the id. In Cover, id 0 enables just unequipImage and id 12 just thumbnailImage. Lock
// and price overlays are raised here but not lowered, so a button reused for another item needs
// HideLock and HidePurchaseRequired first.
void LobbyUIAvatarItemButton::SetItemId(int id, AvatarItemCategory category) {
    itemId = id;
    const bool face = IsFace(category);
    Enable(thumbnailImage, !face && id > 0);
    Enable(unequipImage, !face && id < 1);
    Enable(mannequinImage, face);

    const AvatarResourceLoader* loader = AvatarResourceLoader::Instance();
    if (face) {
        // Just the id of this category is filled in; the other parts keep their defaults.
        AvatarParts parts;
        if (category == AvatarItemCategory::FaceBase) parts.faceBaseId = id;
        else if (category == AvatarItemCategory::FaceHair) parts.faceHairId = id;
        else parts.faceAccessoryId = id;
        if (mannequinMaterial) AvatarFace::BuildMannequin(parts, mannequinMaterial.get());
    } else if (category == AvatarItemCategory::Cover || category == AvatarItemCategory::CoverAccessory) {
        if (id < 1) return;
        if (Engine::UI::Image* thumbnail = thumbnailImage.Get()) {
            // A missing loader or set clears the sprite, so a reused button does not keep the
            // previous item's picture.
            const auto set = loader ? loader->GetResourceSet<Engine::SpriteAsset>(id) : std::nullopt;
            thumbnail->sprite = set ? (*set)[1] : nullptr;
        }
    } else if (category == AvatarItemCategory::Flag) {
        if (Engine::UI::Image* thumbnail = thumbnailImage.Get())
            thumbnail->sprite = loader ? loader->GetResource<Engine::SpriteAsset>(id) : nullptr;
    }
    if (id < 1) return;

    const std::shared_ptr<const MasterShopItem> shopItem = ShopItem();
    UserDataManager* userData = UserDataManager::Instance();
    if (!shopItem || !userData) return;
    PlayerData& player = userData->Player();
    // The order matters: both lock cases return before the price check, so a price is not raised
    // together with the lock.
    if (!player.IsShopItemUnlocked(*shopItem)) {
        ShowLock(false);
        return;
    }
    // Marked as seen as soon as the animation is requested, so the next time this item is set it
    // goes straight to the price check.
    if (shopItem->RequiresUnlock() && !player.HasSeenShopItemUnlock(*shopItem)) {
        ShowLock(true);
        player.AddShopItemUnlockSeen(*shopItem);
        return;
    }
    if (const int price = DuePrice(*shopItem); price > 0) ShowPurchaseRequired(price);
}

std::shared_ptr<const MasterShopItem> LobbyUIAvatarItemButton::ShopItem() const {
    const auto item = MasterAvatarItemCollection::Get(itemId);
    return item ? item->GetShopItem() : nullptr;
}

// Zero means nothing to pay: the item is free, already bought, or there is no user data to ask. An
// item priced 300 gives 300 until it is bought, then 0.
int LobbyUIAvatarItemButton::DuePrice(const MasterShopItem& shopItem) const {
    UserDataManager* userData = UserDataManager::Instance();
    if (shopItem.price <= 0 || !userData || userData->Player().AvatarItemPurchased(itemId)) return 0;
    return shopItem.price;
}

void LobbyUIAvatarItemButton::ShowSelected(bool tween) {
    Show(selected, true);
    Tweener* tweener = selectedTweener.Get();
    if (!tweener) return;
    if (tween) tweener->PlayForward();
    else tweener->SkipToEnd();
}

void LobbyUIAvatarItemButton::HideSelected(bool tween) {
    Tweener* tweener = selectedTweener.Get();
    if (!tween || !tweener) {
        Show(selected, false);
        return;
    }
    // A frame that is already off has nothing to play backwards.
    if (!SelectedShown()) return;
    // The frame must stay active while the tween runs, so the callback turns it off at the end. It
    // captures a copy of the Ref rather than the button.
    Engine::Ref<Engine::SceneObject> frame = selected;
    tweener->PlayReverse([frame] { Show(frame, false); });
}

void LobbyUIAvatarItemButton::ShowLock(bool playUnlockAnimation) {
    if (!lockedObject) return;
    // While the unlock animation plays, the lock object is visible but locked is false, so a press
    // no longer leads to the unlock requirement.
    locked = !playUnlockAnimation;
    Show(lockedObject, true);
    if (!playUnlockAnimation) return;
    unlocking = true;
    if (Engine::Animator* animator = unlockAnimator.Get()) animator->SetTrigger(HASH_PARAM_TRIGGER_UNLOCK);
}

void LobbyUIAvatarItemButton::HideLock() {
    if (!lockedObject) return;
    locked = false;
    unlocking = false;
    Show(lockedObject, false);
}

void LobbyUIAvatarItemButton::ShowPurchaseRequired(int price) {
    if (!purchaseRequiredObject) return;
    purchaseRequired = true;
    Show(purchaseRequiredObject, true);
    if (Engine::UI::Text* text = purchasePriceText.Get()) text->text = std::to_string(price);
}

void LobbyUIAvatarItemButton::HidePurchaseRequired() {
    if (!purchaseRequiredObject) return;
    purchaseRequired = false;
    Show(purchaseRequiredObject, false);
}

// The price is looked up here because SetItemId returned before its own price check when it
// started the animation.
void LobbyUIAvatarItemButton::OnAnimUnlockFinished() {
    HideLock();
    const std::shared_ptr<const MasterShopItem> shopItem = ShopItem();
    if (!shopItem) return;
    if (const int price = DuePrice(*shopItem); price > 0) ShowPurchaseRequired(price);
}

// The lock is tested before the price, and either one keeps the press from the base class, so
// ordinary grid handling is reached just by items that are neither locked nor awaiting purchase.
void LobbyUIAvatarItemButton::OnGridButtonPressed() {
    LobbyUIAvatarItemGrid* owner = AvatarItemGrid();
    if (locked) {
        if (owner) owner->OnUnlockRequirementButtonPressed(gridIndex);
    } else if (purchaseRequired) {
        if (owner) owner->OnPurchaseButtonPressed(gridIndex);
    } else {
        UI3DGridButton::OnGridButtonPressed();
    }
}

void LobbyUIAvatarItemButton::OnSelect(Engine::UI::BaseEventData& eventData) {
    UI3DGridButton::OnSelect(eventData);
    if (LobbyUIAvatarItemGrid* owner = AvatarItemGrid()) owner->OnGridButtonSelected(gridIndex);
}

void LobbyUIAvatarItemButton::OnDeselect(Engine::UI::BaseEventData& eventData) {
    UI3DGridButton::OnDeselect(eventData);
    if (LobbyUIAvatarItemGrid* owner = AvatarItemGrid()) owner->OnGridButtonDeselected();
}

// The unlock ends when the animator leaves the state, not after a set time, so the lock stays up
// for as long as that state lasts.
void LobbyUIAvatarItemButtonUnlockBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (LobbyUIAvatarItemButton* button = Target()) button->OnAnimUnlockFinished();
}

} // namespace ZUNT::VR::Morv
