#include "game/foundation/masterdata/LocalizedString.h"

#include <unordered_set>

#include "game/foundation/masterdata/MasterLocalizedDataCollection.h"
#include "framework/core/StringUtils.h"
#include "framework/core/Debug.h"
#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

namespace {
struct ReportedTextKeys {
    std::unordered_set<std::string> keys;
};
} // namespace

std::string LocalizedString::ToString() const {
    if (auto row = MasterLocalizedDataCollection::Get(id)) return ZUNT::VR::StringUtils::ReplaceBR(row->value);
    // A key the texts lack is a fault of the master data; say so once, show nothing.
    if (Engine::World* world = Engine::World::Current())
        if (world->Value<ReportedTextKeys>().keys.insert(id).second)
            DEBUG_LOG_WARNING("No text for key \"{0}\"", id);
    return {};
}

} // namespace ZUNT::VR::Morv
