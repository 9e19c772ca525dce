/*
 * Fetches interface texts by id and reports each missing one once, remembering the reported ids in
 * the current world.
 */
#include "game/foundation/masterdata/SystemStringsUtils.h"

#include <unordered_set>

#include "game/foundation/masterdata/MasterSystemStringsCollection.h"
#include "framework/core/StringUtils.h"
#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
struct ReportedStringIds {
    std::unordered_set<int> ids;
};
} // namespace

std::string SystemStringsUtils::GetString(int id) {
    if (auto row = MasterSystemStringsCollection::Get(id)) return ZUNT::VR::StringUtils::ReplaceBR(row->text.ToString());
    // Without a current world the warning is skipped, and the caller still gets an empty string.
    if (Engine::World* world = Engine::World::Current())
        if (world->Value<ReportedStringIds>().ids.insert(id).second)
            DEBUG_LOG_WARNING("No interface string {0}", id);
    return {};
}

} // namespace ZUNT::VR::Morv
