/*
 * Gives integer and truth-value access to the store of the current world. Each call goes through
 * Store(), so a change of world is picked up at the next access. When no world runs, reads answer
 * 0 or false and writes are dropped.
 */
#include "framework/core/StoredValueAccess.h"

#include "framework/core/Debug.h"
#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

namespace ZUNT::VR {

Platform::KeyValueStore* StoredValueAccess::Store() {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        DEBUG_LOG_ERROR("No running world; the key-value store is not available");
        return nullptr;
    }
    return &world->Store();
}

int StoredValueAccess::GetIntVal(std::string_view key) {
    Platform::KeyValueStore* store = Store();
    return store ? store->GetInt(key, 0) : 0;
}

void StoredValueAccess::SetIntVal(std::string_view key, int value) {
    if (Platform::KeyValueStore* store = Store()) store->SetInt(key, value);
}

bool StoredValueAccess::GetBoolVal(std::string_view key) {
    Platform::KeyValueStore* store = Store();
    return store && store->HasKey(key) && store->GetInt(key, 0) == 1;
}

// Truth values are stored as the integers 1 and 0, the form GetBoolVal tests for.
void StoredValueAccess::SetBoolVal(std::string_view key, bool value) { SetIntVal(key, value ? 1 : 0); }

} // namespace ZUNT::VR
