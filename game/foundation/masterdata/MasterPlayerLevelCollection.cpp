/*
 * Finds the highest level by scanning the whole player level table, whatever order its rows are
 * in.
 */
#include "game/foundation/masterdata/MasterPlayerLevelCollection.h"

#include <algorithm>

namespace ZUNT::VR::Morv {

int MasterPlayerLevelCollection::GetMaxLevel() {
    int maxLevel = 0;
    if (auto all = GetAllList())
        for (const auto& row : *all) maxLevel = std::max(maxLevel, row->level);
    return maxLevel;
}

} // namespace ZUNT::VR::Morv
