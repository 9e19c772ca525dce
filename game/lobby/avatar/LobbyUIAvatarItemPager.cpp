/*
 * Cuts an item list into pages and maps a button's place on the page back to its item. Both
 * FromMaster overloads only choose the list and leave the none entry and the page count to Make.
 * Ids for display and ids for loading come from the same page range, and extra ids are appended
 * behind the items so that button indexes stay valid.
 */
#include "game/lobby/avatar/LobbyUIAvatarItemPager.h"

#include <algorithm>
#include <utility>

#include "framework/core/Debug.h"

namespace ZUNT::VR::Morv {

LobbyUIAvatarItemPager LobbyUIAvatarItemPager::Make(AvatarItemCategory category, MasterAvatarItemCollection::ItemList items,
                                                    int itemsPerPage, bool noneEntryFirst) {
    LobbyUIAvatarItemPager pager;
    pager.category = category;
    if (noneEntryFirst) {
        // The none entry goes in before the pages are counted, so it takes the first cell of page
        // 0 and counts as an item: 12 items become 13.
        auto none = std::make_shared<MasterAvatarItem>();
        none->id = 0;
        none->category = category;
        items.insert(items.begin(), std::move(none));
    }
    pager.items = std::move(items);
    if (itemsPerPage < 1) {
        DEBUG_LOG_ERROR("The avatar item grid holds {0} buttons; category {1} gets no pages", itemsPerPage,
                        static_cast<int>(category));
        pager.itemsPerPage = 1;
        // With zero pages GetItemIdsByPage returns an empty list for every index.
        pager.numPages = 0;
        return pager;
    }
    pager.itemsPerPage = itemsPerPage;
    const int count = static_cast<int>(pager.items.size());
    // Rounds up so a partly filled page counts: 13 items at 6 per page give (13 + 5) / 6 = 3,
    // while an empty list gives 5 / 6 = 0.
    pager.numPages = (count + itemsPerPage - 1) / itemsPerPage;
    return pager;
}

LobbyUIAvatarItemPager LobbyUIAvatarItemPager::FromMaster(AvatarItemCategory category, int itemsPerPage) {
    const auto master = MasterAvatarItemCollection::Instance();
    const bool noneFirst = category == AvatarItemCategory::CoverAccessory || DrawnOnMannequin(category);
    return Make(category, master ? master->FindByCategory(category) : MasterAvatarItemCollection::ItemList{}, itemsPerPage,
                noneFirst);
}

LobbyUIAvatarItemPager LobbyUIAvatarItemPager::FromMaster(AvatarSkinTone skinTone, int itemsPerPage) {
    const auto master = MasterAvatarItemCollection::Instance();
    return Make(AvatarItemCategory::FaceBase,
                master ? master->FindFaceBaseBySkinTone(skinTone) : MasterAvatarItemCollection::ItemList{}, itemsPerPage,
                false);
}

std::vector<int> LobbyUIAvatarItemPager::GetItemIdsByPage(int pageIndex) const {
    std::vector<int> ids;
    if (pageIndex < 0 || pageIndex >= numPages) return ids;
    const int first = pageIndex * itemsPerPage;
    // The last page may be short: page 2 of 13 items at 6 per page runs from 12 to min(18, 13) =
    // 13.
    const int last = std::min(first + itemsPerPage, static_cast<int>(items.size()));
    // A null entry becomes id 0 instead of being dropped, which keeps later ids in step with
    // ItemOnCurrentPage.
    for (int i = first; i < last; ++i) ids.push_back(items[static_cast<size_t>(i)] ? items[static_cast<size_t>(i)]->id : 0);
    if (DrawnOnMannequin(category)) ids.push_back(AvatarItemIds::MANNEQUIN_FACE_BASE_ID);
    return ids;
}

std::vector<int> LobbyUIAvatarItemPager::GetPreviewIdsByPage(int pageIndex) const {
    std::vector<int> ids = GetItemIdsByPage(pageIndex);
    if (category != AvatarItemCategory::Cover) return ids;
    // The count is taken before the loop because the list grows inside it: covers a and b become
    // a, b, hands of a, hands of b.
    const size_t covers = ids.size();
    for (size_t i = 0; i < covers; ++i) ids.push_back(AvatarItemIds::GetHandsIdFromCoverId(ids[i]));
    return ids;
}

std::shared_ptr<const MasterAvatarItem> LobbyUIAvatarItemPager::ItemOnCurrentPage(int indexOnPage) const {
    if (indexOnPage < 0 || indexOnPage >= itemsPerPage) return nullptr;
    const long index = static_cast<long>(indexOnPage) + static_cast<long>(itemsPerPage) * currentPageIndex;
    if (index < 0 || index >= static_cast<long>(items.size())) return nullptr;
    return items[static_cast<size_t>(index)];
}

int LobbyUIAvatarItemPager::ShownCount(const std::vector<int>& pageIds, AvatarItemCategory category) {
    const int count = static_cast<int>(pageIds.size());
    // The clamp keeps an empty page at 0 instead of -1.
    return DrawnOnMannequin(category) ? std::max(0, count - 1) : count;
}

} // namespace ZUNT::VR::Morv
