/*
 * Connects the game to the payment plug-in and turns its user id into the number kept in the
 * player data. RegisterXuid chains the steps: Authorize, then GetXuid, then ParseUserId, then
 * storing and saving. Each step starts from the success callback of the one before, and a failure
 * reported by the plug-in goes to the caller's onFailure.
 */
#include "game/foundation/services/GameLibManager.h"

#include <charconv>

#include "game/foundation/AnalyticsBridge.h"
#include "game/foundation/services/Payment.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/services/ServiceSettings.h"

namespace ZUNT::VR::Morv {

namespace {
// Null when no world is running; AppId and AppSecret then pass an empty setting to Resolve, along
// with the variable name and the built-in constant.
Platform::ServiceSettings* Settings() {
    Engine::World* world = Engine::World::Current();
    return world ? &Platform::ServiceSettings::Of(*world) : nullptr;
}
} // namespace

std::string GameLibManager::AppId() {
    auto* settings = Settings();
    return Platform::ServiceSettings::Resolve(settings ? settings->appId : std::nullopt, Platform::ServiceSettings::APP_ID_VARIABLE, APP_ID);
}

std::string GameLibManager::AppSecret() {
    auto* settings = Settings();
    return Platform::ServiceSettings::Resolve(settings ? settings->appSecret : std::nullopt, Platform::ServiceSettings::APP_SECRET_VARIABLE,
                                              APP_SECRET);
}

void GameLibManager::Initialize() {
    ZuntGameLib::Payment::initialize(AppId(), AppSecret(), {{"storeType", std::string(STORE_TYPE)}});
}

void GameLibManager::Authorize(Callback onSuccess, Callback onFailure) {
    // When already authorized, the success callback runs inside this call and the plug-in is not
    // asked again.
    if (ZuntGameLib::Payment::isAuthorized()) {
        if (onSuccess) {
            DEBUG_LOG_INFO("authorize success");
            onSuccess();
        }
        return;
    }
    ZuntGameLib::Payment::authorize(
        "",
        [onSuccess] {
            if (onSuccess) onSuccess();
        },
        [onFailure](int code, const std::string& message) {
            DEBUG_LOG_WARNING("authorize failed code:{0}, error:{1}", code, message);
            if (onFailure) onFailure();
        });
}

void GameLibManager::GetXuid(XuidCallback onSuccess, Callback onFailure) {
    ZuntGameLib::Payment::queryXUserIdWithRetry(
        [onSuccess](const ZuntGameLib::Xuid& xuid) {
            if (!onSuccess) return;
            DEBUG_LOG_INFO("get xuid success xuid:{0}", xuid.getXAppId());
            // Two different ids are in play: analytics gets the XAppId, while the caller gets the
            // Xuid.
            AnalyticsBridge::SetUserId(xuid.getXAppId());
            onSuccess(xuid.getXuid());
        },
        [onFailure](int code, const std::string& message) {
            DEBUG_LOG_WARNING("get xuid failed code:{0}, error:{1}", code, message);
            if (onFailure) onFailure();
        },
        XUID_RETRY_COUNT);
}

void GameLibManager::RegisterXuid(XuidCallback onSuccess, Callback onFailure) {
    // The steps run in the plug-in's answers, after this call returns; the
    // manager is reached again then, so nothing of this call is kept.
    Authorize(
        [onSuccess, onFailure] {
            // Looked up again because the manager may have gone by the time the answer arrives.
            GameLibManager* manager = Instance();
            if (!manager) return;
            manager->GetXuid(
                [onSuccess, onFailure](const std::string& xuid) {
                    const std::optional<int> id = ParseUserId(xuid);
                    if (!id) {
                        DEBUG_LOG_WARNING("register xuid failed: the user id \"{0}\" is not a number the player can keep", xuid);
                        if (onFailure) onFailure();
                        return;
                    }
                    UserDataManager* userData = UserDataManager::Instance();
                    if (!userData) {
                        if (onFailure) onFailure();
                        return;
                    }
                    userData->Player().SetUserId(*id);
                    // Saved before onSuccess runs, so the caller's next step starts after the id
                    // has been handed to storage.
                    userData->Save();
                    if (onSuccess) onSuccess(xuid);
                },
                onFailure);
        },
        onFailure);
}

std::optional<int> GameLibManager::ParseUserId(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits an int. "123" gives 123 and "-5" gives -5; "12a"
    // stops at the letter and is refused, and with a 32-bit int "2147483648" is refused as out of
    // range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace ZUNT::VR::Morv
