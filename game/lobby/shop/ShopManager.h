#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/core/scene/SingletonComponent.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "game/lobby/shop/ShopDialogs.h"

namespace ZUNT::VR::Morv {

/// The lobby's shop: the item being bought and how many, the purchase with
/// fishing points and the wording of a locked item's message. The shops and
/// the avatar customisation buy through it and save afterwards.
class ShopManager : public SingletonComponent<ShopManager> {
public:
    /// Why a purchase was refused; Purchased when it went through.
    enum class PurchaseResult { Purchased, UnknownItem, BadCount, TooFewPoints, AlreadyOwned, OverLimit };

    /// The item chosen last; none before the first choice.
    const std::shared_ptr<const MasterShopItem>& SelectedShopItem() const { return selectedShopItem; }
    /// Chooses an item; the count goes back to 1.
    void ChangeSelectShopItem(std::shared_ptr<const MasterShopItem> item);

    /// The player's points cover count units of the selected item (false for a count below 1 or no selection).
    bool IsPurchasableSelectedItem(int count) const;
    bool IsPurchasableSelectedItem() const { return IsPurchasableSelectedItem(buyCount); }

    /// Takes buyCount × price and grants the item: the balance becomes
    /// min(points − buyCount × price, 9,999,999). A purchase that cannot go
    /// through (unknown item, a count below 1, too few points, a rod or avatar
    /// item already owned, bait beyond the owned limit) changes nothing and
    /// logs why. Does not save: callers call UserDataManager::Save.
    PurchaseResult PurchaseBySoftCurrency(int shopItemId);
    /// The analytics event of the item's kind, then the grant to the player.
    void ApplyShopItem(const MasterShopItem& item);

    /// The message of a locked item: the competition medals when it names an
    /// event that exists, else the rank (player level) it needs.
    static std::string GetUnlockRequirementText(const MasterShopItem& item);

    /// The whole price of count units, without overflow.
    static std::int64_t TotalPrice(const MasterShopItem& item, int count) {
        return static_cast<std::int64_t>(count) * static_cast<std::int64_t>(item.price);
    }
    /// How many more units of a bait the player may own (the owned limit less what is owned).
    static int BaitFreeRoom(int baitId);

    /// The small windows the shops open: the lobby's message and equip-hint windows.
    ShopDialogs& Dialogs();

    /// Units bought by the next purchase; 1 after every choice.
    int buyCount = 1;

private:
    std::shared_ptr<const MasterShopItem> selectedShopItem;
    std::shared_ptr<ShopDialogs> dialogs;
};

const char* ToString(ShopManager::PurchaseResult result);

} // namespace ZUNT::VR::Morv
