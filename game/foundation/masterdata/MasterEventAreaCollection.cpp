/*
 * Builds an index from groupId to area rows when the table loads, and answers group lookups from
 * it.
 */
#include "game/foundation/masterdata/MasterEventAreaCollection.h"

namespace ZUNT::VR::Morv {

void MasterEventAreaCollection::OnLoad() {
    MasterCollectionBase::OnLoad();
    // Without this, a second load would append the rows to their groups again.
    groupMap.clear();
    for (const auto& row : list) groupMap[row->groupId].push_back(row);
}

const std::vector<std::shared_ptr<MasterEventArea>>* MasterEventAreaCollection::GetAreaByGroupId(int groupId) const {
    auto it = groupMap.find(groupId);
    return it == groupMap.end() ? nullptr : &it->second;
}

} // namespace ZUNT::VR::Morv
