#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Platform {

/// Where the game's outside services are and who the game is to them, per
/// world. A value set here (the host's option) wins over the environment
/// variable; with neither, the game's built-in default holds. Nothing here is
/// ever logged: the application secret is among it.
struct ServiceSettings {
    static constexpr const char* HOST_NAME_VARIABLE = "MORV_HOST_NAME";
    static constexpr const char* APP_ID_VARIABLE = "MORV_APP_ID";
    static constexpr const char* APP_SECRET_VARIABLE = "MORV_APP_SECRET";

    /// Scheme and host of the game server, "http://host:port".
    std::optional<std::string> hostName;
    /// The application id and secret given to the game-services plug-in.
    std::optional<std::string> appId;
    std::optional<std::string> appSecret;

    explicit ServiceSettings(Engine::World&) {}
    ServiceSettings() = default;

    static ServiceSettings& Of(Engine::World& world);

    /// The value when set, else the environment variable when set and not empty, else the fallback.
    static std::string Resolve(const std::optional<std::string>& value, const char* variable, std::string_view fallback);
};

} // namespace Platform
