#pragma once

#include <memory>
#include <vector>

#include "game/foundation/masterdata/MasterAvatarItemCollection.h"

namespace ZUNT::VR::Morv {

/// One category's avatar items split into pages of the item grid's size.
/// Optional parts (hair, face and cover accessories) start with a none entry
/// (id 0) that takes the part off.
struct LobbyUIAvatarItemPager {
    AvatarItemCategory category = AvatarItemCategory::None;
    MasterAvatarItemCollection::ItemList items;
    int itemsPerPage = 1;
    int currentPageIndex = 0;
    int numPages = 0;

    /// The pager of a category built from the master data; a page size below 1 is reported and gives no pages.
    static LobbyUIAvatarItemPager Make(AvatarItemCategory category, MasterAvatarItemCollection::ItemList items,
                                       int itemsPerPage, bool noneEntryFirst);
    /// The pager of a screen category's items from the master data in list order.
    static LobbyUIAvatarItemPager FromMaster(AvatarItemCategory category, int itemsPerPage);
    /// The face bases of one skin tone.
    static LobbyUIAvatarItemPager FromMaster(AvatarSkinTone skinTone, int itemsPerPage);

    /// The ids shown on a page; hair and face accessory pages end with the mannequin face,
    /// which their buttons are drawn on but which gets no button. A page outside the pager is empty.
    std::vector<int> GetItemIdsByPage(int pageIndex) const;
    /// What a page must load before its items can be tried on: the shown ids, and for covers each one's hands after them.
    std::vector<int> GetPreviewIdsByPage(int pageIndex) const;
    /// The item of a button on the page on show; none outside the pager.
    std::shared_ptr<const MasterAvatarItem> ItemOnCurrentPage(int indexOnPage) const;
    /// The number of buttons a page's ids fill (the mannequin face has none).
    static int ShownCount(const std::vector<int>& pageIds, AvatarItemCategory category);
    static bool DrawnOnMannequin(AvatarItemCategory category) {
        return category == AvatarItemCategory::FaceHair || category == AvatarItemCategory::FaceAccessory;
    }
};

} // namespace ZUNT::VR::Morv
