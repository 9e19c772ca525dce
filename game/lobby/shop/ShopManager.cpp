/*
 * Holds the item being bought and its count, and carries out the purchase against the player's
 * data. A window chooses an item, which resets the count, may raise the count, and then buys by
 * item id. PurchaseBySoftCurrency makes all its checks before it touches the player, then takes
 * the points and lets ApplyShopItem grant the goods. Both read the shared buyCount, so the count
 * must not change between them.
 */
#include "game/lobby/shop/ShopManager.h"

#include <algorithm>
#include <utility>

#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/SystemStringsUtils.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "game/lobby/shop/ShopTexts.h"

namespace ZUNT::VR::Morv {

const char* ToString(ShopManager::PurchaseResult result) {
    switch (result) {
        case ShopManager::PurchaseResult::Purchased: return "Purchased";
        case ShopManager::PurchaseResult::UnknownItem: return "UnknownItem";
        case ShopManager::PurchaseResult::BadCount: return "BadCount";
        case ShopManager::PurchaseResult::TooFewPoints: return "TooFewPoints";
        case ShopManager::PurchaseResult::AlreadyOwned: return "AlreadyOwned";
        case ShopManager::PurchaseResult::OverLimit: return "OverLimit";
    }
    return "Unknown";
}

void ShopManager::ChangeSelectShopItem(std::shared_ptr<const MasterShopItem> item) {
    selectedShopItem = std::move(item);
    // Without the reset, a count of 10 left over from a bait would carry over to the next item's
    // price and purchase.
    buyCount = 1;
}

ShopDialogs& ShopManager::Dialogs() {
    // Made on first use and kept, so the reference returned stays good as long as the manager
    // does.
    if (!dialogs) dialogs = ShopDialogs::LobbyWindows();
    return *dialogs;
}

bool ShopManager::IsPurchasableSelectedItem(int count) const {
    if (!selectedShopItem || count < 1) return false;
    UserDataManager* userData = UserDataManager::Instance();
    // An exact balance is enough: 300 points cover 3 units at 100. Only points are compared here;
    // ownership and the bait limit are left to PurchaseBySoftCurrency.
    return userData && userData->Player().FishingPoint() >= TotalPrice(*selectedShopItem, count);
}

int ShopManager::BaitFreeRoom(int baitId) {
    UserDataManager* userData = UserDataManager::Instance();
    const BaitData* owned = userData ? userData->Player().GetBaitData(baitId) : nullptr;
    // A bait with no record has the whole limit free, and a negative free count reads as no room.
    return owned ? std::max(0, owned->GetFreeCount()) : BaitData::MAX_COUNT;
}

ShopManager::PurchaseResult ShopManager::PurchaseBySoftCurrency(int shopItemId) {
    const std::shared_ptr<const MasterShopItem> item = MasterShopItemCollection::Get(shopItemId);
    UserDataManager* userData = UserDataManager::Instance();
    PurchaseResult result = PurchaseResult::Purchased;
    if (!item || !userData) {
        result = PurchaseResult::UnknownItem;
    } else if (buyCount < 1) {
        result = PurchaseResult::BadCount;
    } else if (userData->Player().FishingPoint() < TotalPrice(*item, buyCount)) {
        result = PurchaseResult::TooFewPoints;
    } else if ((item->itemType == ShopItemType::Rod && userData->Player().HasRod(item->itemId)) ||
               (item->itemType == ShopItemType::Avatar && userData->Player().AvatarItemPurchased(item->itemId))) {
        result = PurchaseResult::AlreadyOwned;
    } else if (item->itemType == ShopItemType::Bait && buyCount > BaitFreeRoom(item->itemId)) {
        result = PurchaseResult::OverLimit;
    }
    if (result != PurchaseResult::Purchased) {
        DEBUG_LOG_ERROR("Purchase of shop item {0} × {1} refused: {2}", shopItemId, buyCount, ToString(result));
        return result;
    }

    PlayerData& player = userData->Player();
    // The price was checked above, so the subtraction leaves at least 0: 1000 points less 3 units
    // at 300 leaves 100. The cap also keeps the value small enough for the cast to int.
    const std::int64_t left = std::min<std::int64_t>(player.FishingPoint() - TotalPrice(*item, buyCount),
                                                     PlayerData::MAX_FISHING_POINT);
    player.SetFishingPoint(static_cast<int>(left));
    ApplyShopItem(*item);
    return result;
}

// Grants without checking price, ownership or limit, so a direct caller gives the item for free.
// Only bait uses buyCount.
void ShopManager::ApplyShopItem(const MasterShopItem& item) {
    UserDataManager* userData = UserDataManager::Instance();
    if (!userData) return;
    PlayerData& player = userData->Player();
    switch (item.itemType) {
        case ShopItemType::Rod:
            AnalyticsBridge::SendRodPurchase(item.itemId);
            player.AddRodData(item.itemId);  // nothing when already owned
            break;
        case ShopItemType::Bait:
            AnalyticsBridge::SendBaitPurchase(item.itemId, buyCount);
            player.AddBaitData(item.itemId, buyCount);
            break;
        case ShopItemType::Avatar:
            AnalyticsBridge::SendAvatarPurchase(item.itemId);
            player.AddAvatarItemData(item.itemId);  // nothing when already owned
            break;
    }
}

std::string ShopManager::GetUnlockRequirementText(const MasterShopItem& item) {
    // An event id that finds no event falls through to the level text below.
    if (item.unlockEventId > 0) {
        if (const auto masterEvent = MasterEventCollection::Get(item.unlockEventId))
            return ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_EVENT, masterEvent->name.ToString(),
                                     item.unlockCompetitionMedal);
    }
    // A level that is not found leaves the name empty in the message.
    const auto level = MasterPlayerLevelCollection::Get(item.unlockLevel);
    return ShopTexts::Format(SystemStringsUtils::LOBBY_SHOP_UNLOCK_REQUIREMENT_LEVEL, level ? level->name.ToString() : std::string());
}

} // namespace ZUNT::VR::Morv
