/*
 * Scans the whole table at each call, sharing the matching records; an unavailable table or
 * unknown group gives an empty list.
 */
#include "game/foundation/masterdata/MasterAnnotationCollection.h"

namespace ZUNT::VR::Morv {

std::vector<std::shared_ptr<const MasterAnnotation>> MasterAnnotationCollection::GetList(int groupId) {
    std::vector<std::shared_ptr<const MasterAnnotation>> pages;
    if (auto all = GetAllList())
        for (const auto& page : *all)
            if (page->groupId == groupId) pages.push_back(page);
    return pages;
}

} // namespace ZUNT::VR::Morv
