/*
 * Works out how a level reward is shown: its name from the master data, and its icon by way of a
 * sprite name looked up in the lobby's sprites. When both an event and a shop item are set, the
 * name comes from the event but the icon from the shop item.
 */
#include "game/foundation/FishingResultLevelReward.h"

#include "game/foundation/masterdata/MasterBaitCollection.h"
#include "game/foundation/masterdata/MasterEventCollection.h"
#include "game/foundation/masterdata/MasterRegionCollection.h"
#include "game/foundation/masterdata/MasterRodCollection.h"
#include "game/foundation/masterdata/MasterShopItemCollection.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

bool FishingResultLevelReward::IsRewardRodItem() const {
    return unlockShopItem && unlockShopItem->itemType == ShopItemType::Rod;
}

std::string FishingResultLevelReward::GetName() const {
    if (unlockEvent) return unlockEvent->name.ToString();
    // A bait item without its master row gives an empty name rather than falling through to the
    // rod.
    if (unlockShopItem && unlockShopItem->itemType == ShopItemType::Bait) return masterBait ? masterBait->name.ToString() : std::string();
    return masterRod ? masterRod->name.ToString() : std::string();
}

std::string FishingResultLevelReward::GetIconSpriteName() const {
    std::string name;
    if (unlockEvent) {
        auto region = MasterRegionCollection::Get(unlockEvent->regionId);
        // A missing region counts as 0, which ends in the combined river and sea icon.
        const int serviceType = region ? region->serviceType : 0;
        name = serviceType == 2 ? ICON_SEA : serviceType == 1 ? ICON_RIVER : ICON_RIVER_SEA;
    }
    if (unlockShopItem) name = unlockShopItem->itemType == ShopItemType::Bait ? ICON_BAIT : ICON_ROD;
    return name;
}

FishingResultLevelReward::LobbyUISprites& FishingResultLevelReward::LobbyUISprites::Of(Engine::World& world) {
    return world.Value<LobbyUISprites>();
}

// Null without a world or while no lookup is installed.
std::shared_ptr<Engine::SpriteAsset> FishingResultLevelReward::GetIconSprite() const {
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    const LobbyUISprites& sprites = LobbyUISprites::Of(*world);
    return sprites.find ? sprites.find(GetIconSpriteName()) : nullptr;
}

} // namespace ZUNT::VR::Morv
