#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/foundation/masterdata/LocalizedString.h"
#include "game/foundation/masterdata/MasterCollectionBase.h"
#include "game/foundation/masterdata/MasterTypes.h"
#include "game/foundation/records/AvatarSettingsData.h"

namespace ZUNT::VR::Morv {

struct MasterShopItem;

/// One avatar part; the id encodes its category (and a face base's skin tone).
struct MasterAvatarItem : Zunt::Master::IMasterElement<int> {
    static constexpr std::string_view CLASS_NAME = "MasterAvatarItem";

    int id = 0;
    LocalizedString name;
    LocalizedString description;
    AvatarItemCategory category{};
    int accessoryAnchor = 0;
    int shopItemId = 0;

    int GetKey() const override { return id; }
    /// The shop item that sells it, or none (shopItemId 0 or less: always available).
    std::shared_ptr<const MasterShopItem> GetShopItem() const;

    static constexpr auto Fields() {
        return std::make_tuple(
            Zunt::Field("id", &MasterAvatarItem::id),
            Zunt::Field("name", &MasterAvatarItem::name),
            Zunt::Field("description", &MasterAvatarItem::description),
            Zunt::Field("category", &MasterAvatarItem::category),
            Zunt::Field("accessoryAnchor", &MasterAvatarItem::accessoryAnchor),
            Zunt::Field("shopItemId", &MasterAvatarItem::shopItemId));
    }
};

class MasterAvatarItemCollection : public Zunt::Master::MasterCollectionBase<MasterAvatarItemCollection, MasterAvatarItem, int> {
public:
    static constexpr std::string_view CLASS_NAME = "MasterAvatarItemCollection";

    using ItemList = std::vector<std::shared_ptr<const MasterAvatarItem>>;
    /// The items whose id-derived category equals `category`, in stored order.
    ItemList FindByCategory(AvatarItemCategory category) const;
    /// Of those, the ones not sold or whose shop item is unlocked for the current player.
    ItemList FindUnlockedByCategory(AvatarItemCategory category) const;
    /// The face bases whose id-derived skin tone equals `skinTone`, in stored order.
    ItemList FindFaceBaseBySkinTone(AvatarSkinTone skinTone) const;
};

} // namespace ZUNT::VR::Morv
