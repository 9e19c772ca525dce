#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"

namespace ZUNT::VR::Morv {

struct MasterBait;
struct MasterRod;
struct MasterAvatarItem;

/// One item of the fishing-point shop.
struct MasterShopItem : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterShopItem";

    int id = 0;
    ShopItemType itemType{};
    int itemId = 0;
    int price = 0;
    int count = 0;
    int unlockLevel = 0;
    int unlockEventId = 0;
    int unlockCompetitionMedal = 0;

    int GetKey() const override { return id; }
    std::shared_ptr<const MasterBait> GetBait() const;
    std::shared_ptr<const MasterRod> GetRod() const;
    std::shared_ptr<const MasterAvatarItem> GetAvagtarItem() const;
    /// unlockLevel above 0 or unlockEventId above 0.
    bool RequiresUnlock() const { return unlockLevel > 0 || unlockEventId > 0; }
    /// Whether the current player may buy it (false without a current player).
    bool IsUnlocked() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterShopItem::id),
            Zunt::Field("itemType", &MasterShopItem::itemType),
            Zunt::Field("itemId", &MasterShopItem::itemId),
            Zunt::Field("price", &MasterShopItem::price),
            Zunt::Field("count", &MasterShopItem::count),
            Zunt::Field("unlockLevel", &MasterShopItem::unlockLevel),
            Zunt::Field("unlockEventId", &MasterShopItem::unlockEventId),
            Zunt::Field("unlockCompetitionMedal", &MasterShopItem::unlockCompetitionMedal));
    }
};

class MasterShopItemCollection : public Zunt::Master::MasterCollectionBase<MasterShopItemCollection, MasterShopItem, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterShopItemCollection";

    using ItemMap = Zunt::Master::MasterMap<int, MasterShopItem>;
    static ItemMap GetRods();
    static ItemMap GetBaits();
    static ItemMap GetAvatarMap();
    /// The avatar items whose unlockEventId equals eventId (the prizes of a competition).
    static ItemMap GetAvatarMap(int eventId);
    /// Items of the event whose medal need lies in (exclusiveMinMedal, inclusiveMaxMedal].
    static ItemMap GetMedalUnlockShoItemMap(int eventId, int exclusiveMinMedal, int inclusiveMaxMedal);
    static std::vector<std::shared_ptr<const MasterShopItem>> GetByUnlockLevel(int unlockLevel);
};

} // namespace ZUNT::VR::Morv
