/*
 * Selects avatar parts by what their ids encode and by the state of their shop items. Each query
 * walks the records again and returns a new list that shares them, so unlocks are judged at the
 * time of the call.
 */
#include "game/foundation/masterdata/MasterAvatarItemCollection.h"

#include "game/foundation/masterdata/MasterShopItemCollection.h"

namespace ZUNT::VR::Morv {

std::shared_ptr<const MasterShopItem> MasterAvatarItem::GetShopItem() const {
    // Without a positive id the shop table is not consulted, so it is neither loaded nor warned
    // about.
    return shopItemId > 0 ? MasterShopItemCollection::Get(shopItemId) : nullptr;
}

MasterAvatarItemCollection::ItemList MasterAvatarItemCollection::FindByCategory(AvatarItemCategory category) const {
    ItemList items;
    // By the id, not the stored category: the id is what names the part.
    for (const auto& item : list)
        if (item->id / 10000 == static_cast<int>(category)) items.push_back(item);
    return items;
}

MasterAvatarItemCollection::ItemList MasterAvatarItemCollection::FindUnlockedByCategory(AvatarItemCategory category) const {
    ItemList items;
    for (const auto& item : FindByCategory(category)) {
        if (item->shopItemId <= 0) {
            items.push_back(item);
            continue;
        }
        auto shopItem = item->GetShopItem();
        // A part whose shop row is missing counts as locked and is left out.
        if (shopItem && shopItem->IsUnlocked()) items.push_back(item);
    }
    return items;
}

MasterAvatarItemCollection::ItemList MasterAvatarItemCollection::FindFaceBaseBySkinTone(AvatarSkinTone skinTone) const {
    ItemList items;
    // The skin tone is decoded only after the category matches: id 30012 gives 30012 / 10000 = 3,
    // and passes only if FaceBase is 3.
    for (const auto& item : list)
        if (item->id / 10000 == static_cast<int>(AvatarItemCategory::FaceBase) &&
            AvatarItemIds::FaceSkinToneFromId(item->id) == skinTone)
            items.push_back(item);
    return items;
}

} // namespace ZUNT::VR::Morv
