/*
 * Pushes the stored user data to the game server through a single waiting slot and one routine
 * that empties it. SendSaveData builds the body and fills the slot; RunPushes takes pushes from
 * there and awaits SendData for each. SendData settles the user id, registering one if the player
 * has none, then reads the master-data version, compresses and signs the body, and posts it until
 * the server answers 200 or the attempts run out. The slot and the running flag are plain members
 * without a lock, so calls belong on the thread that runs the routines.
 */
#include "game/foundation/services/ServerRequestManager.h"

#include <memory>
#include <utility>

#include "framework/core/Debug.h"
#include "game/foundation/ApplicationUtils.h"
#include "game/foundation/services/GameLibManager.h"
#include "game/foundation/services/Payment.h"
#include "game/foundation/userdata/UserDataManager.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/services/ServiceSettings.h"
#include "platform/web/Gzip.h"
#include "platform/web/WebClient.h"

namespace ZUNT::VR::Morv {

namespace {

// Keeps the text from the first to the last non-blank character; blanks inside stay. For " ab\n",
// first is 1 and last is 2, so two characters remain: "ab". Text made up of blanks alone gives an
// empty string.
std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

/// What the registration reported, shared with its callbacks (which may outlive the routine).
struct Registration {
    bool done = false;
    std::optional<std::string> xuid;
};

} // namespace

std::string ServerRequestManager::HostName() {
    Engine::World* world = Engine::World::Current();
    return Platform::ServiceSettings::Resolve(world ? Platform::ServiceSettings::Of(*world).hostName : std::nullopt,
                                              Platform::ServiceSettings::HOST_NAME_VARIABLE, HOST_NAME);
}

bool ServerRequestManager::IsServerConfigured() {
    Engine::World* world = Engine::World::Current();
    const std::optional<std::string> set = world ? Platform::ServiceSettings::Of(*world).hostName : std::nullopt;
    // The default passed here is empty instead of HOST_NAME, so the built-in address does not
    // count as a configured server.
    return !Platform::ServiceSettings::Resolve(set, Platform::ServiceSettings::HOST_NAME_VARIABLE, "").empty();
}

void ServerRequestManager::ReportServerAtStartup() {
    if (IsServerConfigured()) return;
    Debug::LogWarning(Debug::From{"ServerRequestManager"},
                      "No game server is set ({0}); saves stay on this device and are not pushed",
                      Platform::ServiceSettings::HOST_NAME_VARIABLE);
}

void ServerRequestManager::SendSaveData(Callback onSuccess, Callback onFailed) {
    // Said once at start-up; each save does not repeat it.
    if (!IsServerConfigured()) {
        if (onFailed) onFailed();
        return;
    }
    // The body is the document stored now, whenever the push gets to run.
    Push push{HostName() + std::string(PUSH_SAVE_DATA_ACTION), "{\"userData\":" + UserDataManager::GetUserDataJson() + "}",
              std::move(onSuccess), std::move(onFailed)};
    // The new push takes the slot before the replaced one hears of it, so a callback that calls
    // SendSaveData again finds a consistent queue. With A in flight, B waiting and C arriving, B's
    // onFailed runs now and C goes out after A.
    std::optional<Push> replaced = std::exchange(waiting, std::move(push));
    if (replaced && replaced->onFailed) replaced->onFailed();
    // Checked after the callback above, which may itself have started the routine. A running
    // routine picks up the slot on its next pass.
    if (IsPushing()) return;
    // The handle is assigned only when StartRoutine returns. Until then this flag makes IsPushing
    // true, so a SendSaveData made from inside that call only fills the slot and no second routine
    // starts.
    startingPush = true;
    pushing = StartRoutine(RunPushes());
    startingPush = false;
}

Engine::Routine ServerRequestManager::RunPushes() {
    while (waiting) {
        Push next = std::move(*waiting);
        // Moving out of an optional leaves it engaged, so without the reset the loop would send an
        // emptied push again. Clearing it before the await also frees the slot for a push
        // requested while this one runs.
        waiting.reset();
        co_await SendData(std::move(next.endPoint), std::move(next.body), std::move(next.onSuccess), std::move(next.onFailed));
    }
}

// The parameters are taken by value because the coroutine goes on after the caller's expressions
// are gone; references would dangle at the first suspension.
Engine::Routine ServerRequestManager::SendData(std::string endPoint, std::string body, Callback onSuccess, Callback onFailed) {
    UserDataManager* userData = UserDataManager::Instance();
    if (!userData) co_return;
    std::string userId = std::to_string(userData->Player().Id());

    if (userId == "0") {
        // No id yet: register one first. The body stays the document of the call.
        auto registration = std::make_shared<Registration>();
        if (GameLibManager* gameLib = GameLibManager::Instance()) {
            gameLib->RegisterXuid(
                [registration](const std::string& xuid) {
                    registration->xuid = xuid;
                    registration->done = true;
                },
                [registration] { registration->done = true; });
        } else {
            registration->done = true;
        }
        // A named awaiter: GCC 12 destroys a temporary one's converted members twice.
        Engine::WaitUntil registered{[registration] { return registration->done; }};
        co_await registered;
        // The reported id is used as it came, without reading the player again. After a failure
        // xuid is unset and userId is still "0".
        if (registration->xuid) userId = *registration->xuid;
        if (userId == "0") co_return;
    }

    const std::string masterVersion = GetMasterHash();
    if (masterVersion.empty()) co_return;

    // Compression happens once, before the loop, so each attempt posts the same bytes.
    const std::optional<std::string> compressed = Platform::Gzip::Compress(body);
    if (!compressed) {
        DEBUG_LOG_ERROR("The save data could not be compressed; nothing was sent");
        if (onFailed) onFailed();
        co_return;
    }
    const std::string version = ApplicationUtils::GetBundleVersion();
    const std::string timestamp = ClientTimestamp();
    // The signature covers the uncompressed body, although the compressed one is sent. The header
    // values below must be the very strings signed here; reading the clock again for the header,
    // for example, could yield a timestamp that no longer matches.
    const std::string signature = ZuntGameLib::Payment::sign(SignatureInput(body, userId, version, masterVersion, timestamp));
    const Platform::WebRequest::Headers headers{
        {std::string(HEADER_USER_ID), userId},
        {std::string(HEADER_CLIENT_VERSION), version},
        {std::string(HEADER_MASTER_VERSION), masterVersion},
        {std::string(HEADER_CLIENT_TIMESTAMP), timestamp},
        {std::string(HEADER_SIGNATURE), signature},
    };

    // The loop ends only through its returns. With 3 attempts, a timeout of 3 seconds each and 5
    // seconds between them, a server that never answers takes about 3 * 3 + 2 * 5 = 19 seconds
    // before onFailed.
    for (int attempt = 1;; ++attempt) {
        DEBUG_LOG_INFO("{0}:{1} {2}:{3} {4}:{5} {6}:{7} {8}:{9}", headers[0].first, headers[0].second, headers[1].first,
                       headers[1].second, headers[2].first, headers[2].second, headers[3].first, headers[3].second,
                       headers[4].first, headers[4].second);
        std::shared_ptr<Platform::WebRequest> request = Platform::WebClient::Of(GetWorld()).Post(endPoint, headers, *compressed, TIME_OUT_SECS);
        co_await request;

        // Only status 200 counts as success; another 2xx such as 204 is retried like an error.
        if (!request->TransportError() && request->StatusCode() == 200) {
            if (onSuccess) onSuccess();
            co_return;
        }
        DEBUG_LOG_WARNING("Web request failed. error:{0}, code:{1}", request->Error(), request->StatusCode());
        // Tested before the wait, so the last failure is reported without another pause.
        if (attempt >= RETRY_COUNT) {
            if (onFailed) onFailed();
            co_return;
        }
        co_await Engine::WaitForSeconds{RETRY_INTERVAL};
    }
}

const std::string& ServerRequestManager::GetMasterHash() {
    // Emptiness doubles as the mark for "not loaded", so a missing or blank text is looked up
    // again on the next call.
    if (masterHash.empty()) {
        if (auto text = Engine::Resources::LoadText(MASTER_HASH_PATH)) masterHash = Trim(*text);
    }
    return masterHash;
}

std::string ServerRequestManager::ClientTimestamp() {
    Engine::World* world = Engine::World::Current();
    // Stands in when no world is running. It is a named local so that the reference below stays
    // valid until the function returns.
    const Engine::DeviceClock fallback;
    const Engine::DeviceClock& clock = world ? Engine::DeviceClock::Of(*world) : fallback;
    return std::to_string(clock.LocalSeconds());
}

std::string ServerRequestManager::SignatureInput(std::string_view body, std::string_view userId, std::string_view version,
                                                 std::string_view masterVersion, std::string_view timestamp) {
    std::string input;
    input.reserve(body.size() + userId.size() + version.size() + masterVersion.size() + timestamp.size());
    // The order is part of what gets signed and must not change. Body {"userData":{}}, user 12,
    // version 1.0, master version ab and timestamp 5 give {"userData":{}}121.0ab5.
    input.append(body).append(userId).append(version).append(masterVersion).append(timestamp);
    return input;
}

} // namespace ZUNT::VR::Morv
