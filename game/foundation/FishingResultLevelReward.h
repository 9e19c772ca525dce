#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class SpriteAsset;
class World;
} // namespace Engine

namespace ZUNT::VR::Morv {

struct MasterEvent;
struct MasterShopItem;
struct MasterRod;
struct MasterBait;

/// One reward of a player level: an event it opens or a shop item it unlocks.
struct FishingResultLevelReward {
    int level = 0;
    std::shared_ptr<const MasterEvent> unlockEvent;
    std::shared_ptr<const MasterShopItem> unlockShopItem;
    std::shared_ptr<const MasterRod> masterRod;    ///< for a rod item
    std::shared_ptr<const MasterBait> masterBait;  ///< for a bait item

    bool IsRewardEvent() const { return unlockEvent != nullptr; }
    bool IsRewardShopItem() const { return unlockShopItem != nullptr; }
    bool IsRewardRodItem() const;
    /// The localised name of the event, else of the bait for a bait item, else of the rod.
    std::string GetName() const;
    /// The name of the lobby interface sprite that stands for the reward: the region's
    /// water for an event, the item category for a shop item (a shop item wins).
    std::string GetIconSpriteName() const;
    /// That sprite, from the lobby's interface sprites; none outside the lobby.
    std::shared_ptr<Engine::SpriteAsset> GetIconSprite() const;

    /// How the lobby's interface sprites are found by name; the lobby installs it per world.
    struct LobbyUISprites {
        std::function<std::shared_ptr<Engine::SpriteAsset>(std::string_view imageName)> find;
        static LobbyUISprites& Of(Engine::World& world);
    };

    static constexpr const char* ICON_SEA = "Icon_AreaType_Sea";
    static constexpr const char* ICON_RIVER = "Icon_AreaType_Rever";
    static constexpr const char* ICON_RIVER_SEA = "Icon_AreaType_RiverSea";
    static constexpr const char* ICON_BAIT = "Icon_UnlockItemCategory_Bait";
    static constexpr const char* ICON_ROD = "Icon_UnlockItemCategory_Rod";
};

} // namespace ZUNT::VR::Morv
