/*
 * Forwards each static call to the plug-in of the world that is current at that moment, so nothing
 * is cached between calls or carried over from one world to the next. Without a world the calls
 * log an error and do nothing, isAuthorized answers false and sign gives an empty text.
 */
#include "game/foundation/services/Payment.h"

#include "platform/engine/World.h"
#include "platform/services/GameServicesPlugin.h"

namespace ZuntGameLib {

namespace {
Platform::GameServicesPlugin* Plugin() {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Console::Current().LogError("Game services called without a running world");
        return nullptr;
    }
    return &Platform::GameServicesPlugin::Of(*world);
}
} // namespace

void Payment::initialize(const std::string& applicationId, const std::string& applicationSecret,
                         const std::map<std::string, std::string>& config) {
    if (auto* plugin = Plugin()) plugin->Initialize(applicationId, applicationSecret, config);
}

bool Payment::isAuthorized() {
    auto* plugin = Plugin();
    return plugin && plugin->IsAuthorized();
}

void Payment::authorize(const std::string& payload, SuccessCallback onSuccess, FailureCallback onFailure) {
    if (auto* plugin = Plugin()) plugin->Authorize(payload, std::move(onSuccess), std::move(onFailure));
}

void Payment::queryXUserIdWithRetry(XuidCallback onSuccess, FailureCallback onFailure, int retryCount) {
    auto* plugin = Plugin();
    if (!plugin) return;
    Platform::GameServicesPlugin::UserIdCallback answer;
    // An empty onSuccess must leave answer empty too. Wrapped in the lambda it would look
    // callable, and calling it would throw std::bad_function_call.
    if (onSuccess)
        answer = [onSuccess = std::move(onSuccess)](const Platform::GameServicesPlugin::UserIds& ids) { onSuccess(Xuid(ids.xuid, ids.xAppId)); };
    plugin->QueryXUserIdWithRetry(std::move(answer), std::move(onFailure), retryCount);
}

std::string Payment::sign(const std::string& data) {
    auto* plugin = Plugin();
    return plugin ? plugin->Sign(data) : std::string();
}

} // namespace ZuntGameLib
