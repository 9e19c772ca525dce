/*
 * Resolves shop items to the goods they sell and picks subsets of the shop table. A shop row
 * stores only an itemId, which the getters look up in the bait, rod or avatar table. The map
 * queries share one filter helper and differ only in their condition, while the unlock check is
 * handed to the current player's data.
 */
#include "game/foundation/masterdata/MasterShopItemCollection.h"

#include "game/foundation/masterdata/MasterAvatarItemCollection.h"
#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/userdata/UserDataManager.h"

namespace ZUNT::VR::Morv {

// The getters do not look at itemType. The same itemId can exist in several tables, so the caller
// has to choose the getter that fits the item's type.
std::shared_ptr<const MasterBait> MasterShopItem::GetBait() const { return MasterBaitCollection::Get(itemId); }

std::shared_ptr<const MasterRod> MasterShopItem::GetRod() const { return MasterRodCollection::Get(itemId); }

std::shared_ptr<const MasterAvatarItem> MasterShopItem::GetAvagtarItem() const { return MasterAvatarItemCollection::Get(itemId); }

bool MasterShopItem::IsUnlocked() const {
    UserDataManager* manager = UserDataManager::Instance();
    // The null test short-circuits, so Player() is reached only when a manager exists.
    return manager && manager->Player().IsShopItemUnlocked(*this);
}

namespace {
// Builds a new map on each call, keyed by shop item id and not by itemId. A missing table gives an
// empty map.
template <class Pred>
MasterShopItemCollection::ItemMap Select(Pred pred) {
    MasterShopItemCollection::ItemMap map;
    if (auto all = MasterShopItemCollection::GetAll())
        for (const auto& [id, item] : *all)
            if (pred(*item)) map.Set(id, item);
    return map;
}
} // namespace

MasterShopItemCollection::ItemMap MasterShopItemCollection::GetRods() {
    return Select([](const MasterShopItem& item) { return item.itemType == ShopItemType::Rod; });
}

MasterShopItemCollection::ItemMap MasterShopItemCollection::GetBaits() {
    return Select([](const MasterShopItem& item) { return item.itemType == ShopItemType::Bait; });
}

MasterShopItemCollection::ItemMap MasterShopItemCollection::GetAvatarMap() {
    return Select([](const MasterShopItem& item) { return item.itemType == ShopItemType::Avatar; });
}

MasterShopItemCollection::ItemMap MasterShopItemCollection::GetAvatarMap(int eventId) {
    // An eventId of 0 selects the avatar items that belong to no event, as 0 is the field's
    // default.
    return Select([&](const MasterShopItem& item) { return item.itemType == ShopItemType::Avatar && item.unlockEventId == eventId; });
}

MasterShopItemCollection::ItemMap MasterShopItemCollection::GetMedalUnlockShoItemMap(int eventId, int exclusiveMinMedal,
                                                                                    int inclusiveMaxMedal) {
    // With limits 2 and 5, items needing 3, 4 or 5 medals match and one needing 2 does not. Going
    // from 2 to 5 and then from 5 to 7 therefore never yields an item twice. The item type is not
    // tested.
    return Select([&](const MasterShopItem& item) {
        return item.unlockEventId == eventId && item.unlockCompetitionMedal > exclusiveMinMedal &&
               item.unlockCompetitionMedal <= inclusiveMaxMedal;
    });
}

// Matches the level exactly, not up to it, and keeps the table's list order. The vector shares
// ownership of the rows.
std::vector<std::shared_ptr<const MasterShopItem>> MasterShopItemCollection::GetByUnlockLevel(int unlockLevel) {
    std::vector<std::shared_ptr<const MasterShopItem>> items;
    if (auto all = GetAllList())
        for (const auto& item : *all)
            if (item->unlockLevel == unlockLevel) items.push_back(item);
    return items;
}

} // namespace ZUNT::VR::Morv
