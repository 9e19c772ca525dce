/*
 * Builds filtered copies of the event map by walking the whole table on each call; a table that
 * cannot be obtained gives an empty map.
 */
#include "game/foundation/masterdata/MasterEventCollection.h"

namespace ZUNT::VR::Morv {

MasterEventCollection::EventMap MasterEventCollection::GetCompetitionMap() {
    EventMap map;
    if (auto all = GetAll())
        for (const auto& [id, event] : *all)
            if (event->type == EventType::Competition) map.Set(id, event);
    return map;
}

MasterEventCollection::EventMap MasterEventCollection::UnlockEventMap(int level) {
    EventMap map;
    if (auto all = GetAll())
        for (const auto& [id, event] : *all)
            if (event->unlockLevel <= level) map.Set(id, event);
    return map;
}

} // namespace ZUNT::VR::Morv
