/*
 * Reads the version name from the current world's application data, so callers need a running
 * world.
 */
#include "game/foundation/ApplicationUtils.h"

#include "platform/engine/World.h"

namespace ZUNT::VR::Morv {

std::string ApplicationUtils::GetBundleVersion() {
    Engine::World* world = Engine::World::Current();
    return world ? world->application.versionName : std::string();
}

} // namespace ZUNT::VR::Morv
