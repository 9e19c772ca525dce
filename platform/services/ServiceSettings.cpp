/*
 * Finds a world's settings and settles one value at a time from the host, the environment or a
 * default.
 */
#include "platform/services/ServiceSettings.h"

#include <cstdlib>

#include "platform/engine/World.h"

namespace Platform {

ServiceSettings& ServiceSettings::Of(Engine::World& world) { return world.Service<ServiceSettings>(); }

std::string ServiceSettings::Resolve(const std::optional<std::string>& value, const char* variable, std::string_view fallback) {
    // An empty string set by the host still wins, unlike an empty environment variable.
    if (value) return *value;
    if (const char* fromEnvironment = variable ? std::getenv(variable) : nullptr; fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return std::string(fallback);
}

} // namespace Platform
