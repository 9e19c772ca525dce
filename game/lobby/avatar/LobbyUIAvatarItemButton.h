#pragma once

#include <memory>

#include "framework/core/statemachine/GenericStateMachineBehaviour.h"
#include "framework/core/statemachine/GenericStateMachineBehaviourTargetRegistrar.h"
#include "framework/core/tween/Tweener.h"
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/ui/UI3DGridButton.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ZUNT::VR::Morv {

class LobbyUIAvatarItemGrid;
struct MasterShopItem;

/// One cell of the avatar item grid: the item's picture, a loading marker, the
/// frame on the item worn, a lock over an item not unlocked yet (whose unlock
/// plays once, the first time the item shows unlocked) and the price of an
/// item still to be bought. A click on a lock or a price opens the
/// requirement or the purchase instead of choosing the item.
class LobbyUIAvatarItemButton : public UI3DGridButton {
public:
    static const int HASH_PARAM_TRIGGER_UNLOCK;

    // --- scene data -----------------------------------------------------------
    Engine::Ref<Engine::UI::Image> thumbnailImage;
    Engine::Ref<Engine::UI::Image> unequipImage;    // optional
    Engine::Ref<Engine::UI::Image> mannequinImage;  // optional
    Engine::Ref<Engine::SceneObject> loading;
    Engine::Ref<Engine::SceneObject> selected;
    Engine::Ref<Tweener> selectedTweener;
    Engine::Ref<Engine::SceneObject> lockedObject;  // optional
    Engine::Ref<Engine::Animator> unlockAnimator;
    Engine::Ref<Engine::SceneObject> purchaseRequiredObject;  // optional
    Engine::Ref<Engine::UI::Text> purchasePriceText;

    int ItemId() const { return itemId; }
    bool Locked() const { return locked; }
    bool Unlocking() const { return unlocking; }
    bool PurchaseRequired() const { return purchaseRequired; }
    bool SelectedShown() const;
    const Engine::Material* MannequinMaterial() const { return mannequinMaterial.get(); }

    void Setup(UI3DGrid* owner, int index) override;
    void ShowLoading();
    void HideLoading();
    /// Shows the item: its picture, then its lock, unlock or price as the player's data says.
    void SetItemId(int itemId, AvatarItemCategory category);
    void ShowSelected(bool tween);
    void HideSelected(bool tween);
    void ShowLock(bool playUnlockAnimation);
    void HideLock();
    void ShowPurchaseRequired(int price);
    void HidePurchaseRequired();
    /// The end of the unlock animation: the lock goes and the price shows when one is due.
    void OnAnimUnlockFinished();

    void OnGridButtonPressed() override;
    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void OnTeardown() override;

private:
    LobbyUIAvatarItemGrid* AvatarItemGrid() const;
    std::shared_ptr<const MasterShopItem> ShopItem() const;
    /// The price still to pay for the item; 0 when it is free or bought.
    int DuePrice(const MasterShopItem& shopItem) const;

    int itemId = 0;
    bool locked = false;
    bool unlocking = false;
    bool purchaseRequired = false;
    std::shared_ptr<Engine::Material> mannequinMaterial;
};

/// The unlock animation's behaviours call back into their item button.
class LobbyUIAvatarItemButtonStateMachineBehaviour : public GenericStateMachineBehaviour<LobbyUIAvatarItemButton> {};

/// On the lock's animator: hands the button to its behaviours.
class LobbyUIAvatarItemButtonTargetRegistrar : public GenericStateMachineBehaviourTargetRegistrar<LobbyUIAvatarItemButton> {};

/// On the state that ends the unlock animation.
class LobbyUIAvatarItemButtonUnlockBehaviour : public LobbyUIAvatarItemButtonStateMachineBehaviour {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

} // namespace ZUNT::VR::Morv
