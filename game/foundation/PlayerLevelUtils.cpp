/*
 * Turns grade points into a level and builds the level list with its rewards, reading the master
 * tables afresh on each call and keeping nothing in between. Events and shop items are joined to a
 * level by an equal unlockLevel. Without a level table the results are 0 and an empty list; a
 * missing event or shop table only leaves out its rewards.
 */
#include "game/foundation/PlayerLevelUtils.h"

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"

namespace ZUNT::VR::Morv {

int PlayerLevelUtils::GetLevel(int gradePoint) {
    // The whole table is scanned, so row order does not matter: with levels 1, 2 and 3 at 0, 100
    // and 300 points, 150 points give 2.
    int best = 0;
    bool found = false;
    if (auto rows = MasterPlayerLevelCollection::GetAllList())
        for (const auto& row : *rows)
            if (row->gradePoint <= gradePoint && (!found || row->level > best)) {
                best = row->level;
                found = true;
            }
    return found ? best : 0;
}

std::vector<UserLevelUnlockInfo> PlayerLevelUtils::GetUnlcokInfoList(int level, int grade) {
    std::vector<UserLevelUnlockInfo> infos;
    auto rows = MasterPlayerLevelCollection::GetAllList();
    if (!rows) return infos;
    auto events = MasterEventCollection::GetAllList();
    auto items = MasterShopItemCollection::GetAllList();
    for (const auto& row : *rows) {
        UserLevelUnlockInfo info;
        info.level = row->level;
        info.masterPlayerlevel = row;
        // Only level decides completion; grade is copied through and not checked against it.
        info.isComplete = level >= row->level;
        info.ownedGrade = grade;
        if (events)
            for (const auto& event : *events)
                if (event->unlockLevel == row->level && event->type != EventType::Multi) {
                    FishingResultLevelReward reward;
                    reward.level = row->level;
                    reward.unlockEvent = event;
                    info.unlockRewardList.push_back(std::move(reward));
                }
        if (items)
            for (const auto& item : *items)
                if (item->unlockLevel == row->level && item->itemType != ShopItemType::Avatar) {
                    FishingResultLevelReward reward;
                    reward.level = row->level;
                    reward.unlockShopItem = item;
                    // Avatar items were filtered out above, so whatever is not bait is looked up
                    // as a rod; a further item type would land there too.
                    if (item->itemType == ShopItemType::Bait) reward.masterBait = MasterBaitCollection::Get(item->itemId);
                    else reward.masterRod = MasterRodCollection::Get(item->itemId);
                    info.unlockRewardList.push_back(std::move(reward));
                }
        infos.push_back(std::move(info));
    }
    return infos;
}

} // namespace ZUNT::VR::Morv
