/*
 * Groups fish-area rows by groupId at load time and draws one row of a group at random, in
 * proportion to its weight.
 */
#include "game/foundation/masterdata/MasterFishAreaCollection.h"

#include "framework/core/Debug.h"

namespace ZUNT::VR::Morv {

void MasterFishAreaCollection::OnLoad() {
    MasterCollectionBase::OnLoad();
    groupMap.clear();
    // From the stored list, so two rows sharing an id both stay in their group.
    for (const auto& row : list) groupMap[row->groupId].push_back(row);
}

const std::vector<std::shared_ptr<MasterFishArea>>* MasterFishAreaCollection::GetFishAreaByGroupId(int groupId) const {
    auto it = groupMap.find(groupId);
    return it == groupMap.end() ? nullptr : &it->second;
}

std::shared_ptr<const MasterFishArea> MasterFishAreaCollection::Choice(int groupId) const {
    const auto* rows = GetFishAreaByGroupId(groupId);
    Engine::World* world = Engine::World::Current();
    if (rows && world) {
        // Summed in 64 bits so that large int weights cannot overflow; negative weights count as 0
        // here and in the draw below.
        long long sum = 0;
        for (const auto& row : *rows) sum += row->weight > 0 ? row->weight : 0;
        if (sum > 0) {
            int r = world->random.Range(0, static_cast<int>(std::min<long long>(sum, INT32_MAX)));
            // Walks the rows, taking each weight off r until r falls inside one. With weights 2,
            // 0, 3 and r = 3, the first row leaves 1, the second cannot match, and 1 < 3 returns
            // the third.
            for (const auto& row : *rows) {
                int weight = row->weight > 0 ? row->weight : 0;
                if (r < weight) return row;
                r -= weight;
            }
        }
    }
    DEBUG_LOG_WARNING("No fish area found. groupId={0}", groupId);
    return nullptr;
}

} // namespace ZUNT::VR::Morv
