/*
 * Answers authorisation, user id and signing requests locally, as a game service would, with
 * delays and failures set through behaviour. Authorize and the user id query queue their answers
 * with Schedule, and Poll delivers them on a frame once they are due, so their callbacks do not
 * run inside the request itself. Initialize must come before signing, and both it and a successful
 * Authorize before a user id is given. The ids rest on an identity that is read from the data
 * folder or made once, then held in memory.
 */
#include "platform/services/GameServicesPlugin.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/World.h"

namespace Platform {

namespace {

// Slack in seconds for due times summed in floating point, so that rounding does not delay an
// answer by a frame.
constexpr double ANSWER_EPSILON = 1e-6;

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The high half of the byte comes first: 0xaf gives "af".
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

bool IsUserIdText(const std::string& text) {
    // The limit of ten digits keeps std::stoll from overflowing; the range test below then refuses
    // values such as 0 or 2147483648.
    if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long long value = std::stoll(text);
    return value >= 1 && value <= std::numeric_limits<std::int32_t>::max();
}

bool IsDeviceKey(const std::string& text) {
    // The form Hex gives 32 bytes: 64 digits, lower case only.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// Whether anything is at the path, a dangling link included.
bool PathExists(const std::string& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // taken name.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

/// Random bytes from OpenSSL's generator; the device's identity must not follow the world's seed.
bool RandomBytes(unsigned char* out, int count) { return RAND_bytes(out, count) == 1; }

} // namespace

// One user id request across all its attempts; it is shared so that the retry count carries over
// from one scheduled answer to the next.
struct GameServicesPlugin::Query {
    UserIdCallback onSuccess;
    FailureCallback onFailure;
    int retriesLeft = 0;
};

GameServicesPlugin::GameServicesPlugin(Engine::World& world) : world(world) {
    pollHook = world.AddFrameHook(Engine::FramePhase::Poll, [this] { Poll(); });
}

GameServicesPlugin::~GameServicesPlugin() { world.RemoveFrameHook(pollHook); }

GameServicesPlugin& GameServicesPlugin::Of(Engine::World& world) { return world.Service<GameServicesPlugin>(); }

// --- operations ---------------------------------------------------------------------------

void GameServicesPlugin::Initialize(std::string id, std::string secret, std::map<std::string, std::string> settings) {
    // A refused call leaves an earlier successful initialisation as it was.
    if (id.empty() || secret.empty()) {
        world.console.LogError("Game services: initialise needs an application id and secret");
        return;
    }
    applicationId = std::move(id);
    applicationSecret = std::move(secret);
    config = std::move(settings);
    initialized = true;
}

void GameServicesPlugin::Authorize(std::string, SuccessCallback onSuccess, FailureCallback onFailure) {
    ++authorizeRequests;
    // The conditions are tested when the answer falls due, not when it is asked for, so an
    // Initialize made in between still counts.
    Schedule(behaviour.answerSeconds, [this, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        if (!initialized) {
            if (onFailure) onFailure(ERROR_NOT_INITIALIZED, "The game services are not initialised");
            return;
        }
        if (behaviour.refuseAuthorization) {
            if (onFailure) onFailure(ERROR_AUTHORIZATION_REFUSED, "The user did not authorise the application");
            return;
        }
        authorized = true;
        if (onSuccess) onSuccess();
    });
}

void GameServicesPlugin::QueryXUserIdWithRetry(UserIdCallback onSuccess, FailureCallback onFailure, int retryCount) {
    auto query = std::make_shared<Query>();
    query->onSuccess = std::move(onSuccess);
    query->onFailure = std::move(onFailure);
    // Retries come on top of the first attempt: 2 allows three attempts, and a negative count
    // allows one.
    query->retriesLeft = std::max(0, retryCount);
    Attempt(std::move(query), behaviour.answerSeconds);
}

void GameServicesPlugin::Attempt(std::shared_ptr<Query> query, double delaySeconds) {
    Schedule(delaySeconds, [this, query] {
        auto fail = [&query](int code, const std::string& message) {
            if (query->onFailure) query->onFailure(code, message);
        };
        // These two failures are final and use up no retry; only an unavailable service is tried
        // again.
        if (!initialized) return fail(ERROR_NOT_INITIALIZED, "The game services are not initialised");
        if (!authorized) return fail(ERROR_NOT_AUTHORIZED, "The user is not authorised");
        if (behaviour.unavailableQueries > 0) {
            // Every attempt uses up one, retries included. With 2 unavailable queries and 2
            // retries the third attempt succeeds; with 1 retry the second attempt reports the
            // failure.
            --behaviour.unavailableQueries;
            if (query->retriesLeft > 0) {
                --query->retriesLeft;
                // A retry waits the pause between attempts plus the usual answer time, and goes
                // back through the queue instead of looping here.
                Attempt(query, behaviour.retrySeconds + behaviour.answerSeconds);
                return;
            }
            return fail(ERROR_SERVICE_UNAVAILABLE, "The game services cannot be reached");
        }
        const Identity& ids = GetIdentity();
        UserIds answer;
        // An override replaces only this id; the application-scoped one still comes from the
        // device key.
        answer.xuid = behaviour.xuidOverride ? *behaviour.xuidOverride : ids.xuid;
        // The application-scoped id: the same user gets another id in another application.
        const std::string digest = HmacSha256(ids.deviceKey, applicationId);
        // The first 16 of the digest's 32 bytes make 32 hex digits. The same device key and
        // application id give the same text each time.
        answer.xAppId = Hex(reinterpret_cast<const unsigned char*>(digest.data()), std::min<size_t>(digest.size(), 16));
        if (query->onSuccess) query->onSuccess(answer);
    });
}

std::string GameServicesPlugin::Sign(std::string_view data) const {
    if (!initialized) {
        world.console.LogError("Game services: sign called before initialise");
        return {};
    }
    // The secret is the key and the data the message, and the result is Base64 text.
    return HmacSha256Base64(applicationSecret, data);
}

std::string GameServicesPlugin::HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
              digest, &length))
        return {};
    // Built with an explicit length, since a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string GameServicesPlugin::HmacSha256Base64(std::string_view key, std::string_view data) {
    const std::string digest = HmacSha256(key, data);
    if (digest.empty()) return {};
    // Base64 takes 4 characters for every 3 bytes begun: 32 bytes give 4 * 11 = 44.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((digest.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(digest.data()),
                                        static_cast<int>(digest.size()));
    out.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return out;
}

// --- answers ---------------------------------------------------------------------------------

void GameServicesPlugin::Schedule(double delaySeconds, std::function<void()> deliver) {
    // A negative delay counts as none, and even then the answer waits for a Poll. The due time is
    // on the same clock that Poll reads.
    answers.push_back({world.time.unscaledTime + std::max(0.0, delaySeconds), std::move(deliver)});
}

void GameServicesPlugin::Poll() {
    const double now = world.time.unscaledTime;
    // Answers scheduled while delivering wait for a later frame.
    std::vector<Answer> due;
    // Due answers are taken out of the list before any is delivered, because a callback may call
    // Schedule and change the list under a running loop.
    for (auto it = answers.begin(); it != answers.end();) {
        if (it->due <= now + ANSWER_EPSILON) {
            due.push_back(std::move(*it));
            it = answers.erase(it);
        } else {
            ++it;
        }
    }
    // Answers that fall due in the same frame go out by due time, 1.5 before 2.0 whatever the
    // order of the requests; equal times keep request order.
    std::stable_sort(due.begin(), due.end(), [](const Answer& a, const Answer& b) { return a.due < b.due; });
    for (Answer& answer : due) {
        // A callback that throws loses only its own answer; the rest of the batch is still
        // delivered.
        try {
            answer.deliver();
        } catch (const std::exception& e) {
            world.console.LogError(std::string("Game services: an answer's callback failed: ") + e.what());
        }
    }
}

// --- identity ----------------------------------------------------------------------------------

std::string GameServicesPlugin::IdentityPath() const {
    // Without a data folder the path is empty, and the identity is neither read nor written.
    if (world.DataDir().empty()) return {};
    return (std::filesystem::path(world.DataDir()) / std::string(IDENTITY_FILE)).string();
}

const GameServicesPlugin::Identity& GameServicesPlugin::GetIdentity() {
    // Once set, the identity is not replaced, so every query in this run sees the same ids.
    if (identity) return *identity;
    const std::string path = IdentityPath();
    if (!path.empty()) {
        if (auto stored = ReadIdentity(path)) return *(identity = std::move(*stored));
    }

    Identity made;
    unsigned char key[32];
    std::uint32_t number = 0;
    if (!RandomBytes(key, sizeof key) || !RandomBytes(reinterpret_cast<unsigned char*>(&number), sizeof number)) {
        world.console.LogError("Game services: no random bytes for a new identity");
        std::fill(std::begin(key), std::end(key), 0);
    }
    made.deviceKey = Hex(key, sizeof key);
    // The remainder lies in 0 to 2147483646, so adding 1 gives 1 to 2147483647, exactly the range
    // IsUserIdText accepts when the file is read back.
    made.xuid = std::to_string(1 + number % static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
    // The flag is tested after ReadIdentity, which sets it when an unreadable file could not be
    // moved aside.
    if (!path.empty() && !identityStaysInMemory) WriteIdentity(path, made);
    identity = std::move(made);
    return *identity;
}

std::optional<GameServicesPlugin::Identity> GameServicesPlugin::ReadIdentity(const std::string& path) {
    std::error_code error;
    // An absent file is the ordinary first run, so nothing is logged.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Identity read;
    bool valid = false;
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        // A missing key yields null from value(), which is not a string, so it takes the same path
        // as a key of the wrong type.
        if (json.is_object() && json.value("xuid", nlohmann::json()).is_string() && json.value("deviceKey", nlohmann::json()).is_string()) {
            read.xuid = json["xuid"].get<std::string>();
            read.deviceKey = json["deviceKey"].get<std::string>();
            // Well-formed JSON is not enough: both texts must also have the form that GetIdentity
            // produces.
            valid = IsUserIdText(read.xuid) && IsDeviceKey(read.deviceKey);
        }
    } catch (const nlohmann::json::exception&) {
        valid = false;
    }
    if (valid) return read;

    // Never lose what was there: the broken file is kept beside the new one, under the first free name.
    std::string kept;
    // Counts up to a free name: with ".broken-1" taken, the file becomes ".broken-2", and earlier
    // kept files are not replaced.
    for (long long n = 1;; ++n) {
        kept = path + ".broken-" + std::to_string(n);
        if (!PathExists(kept)) break;
    }
    std::filesystem::rename(path, kept, error);
    if (error) {
        // Writing the new identity would replace the broken one: it holds for this run only.
        identityStaysInMemory = true;
        world.console.LogError("Game services: the identity in " + path + " cannot be read nor moved aside (" + error.message() +
                               "); a new identity holds for this run only");
        return std::nullopt;
    }
    world.console.LogError("Game services: the identity in " + path + " cannot be read; it was kept as " + kept +
                           " and a new identity made");
    return std::nullopt;
}

void GameServicesPlugin::WriteIdentity(const std::string& path, const Identity& made) {
    std::error_code error;
    // A failure here is not reported on its own; opening the file below then fails and is.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename, so the buffered text is handed over
        // first.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"xuid", made.xuid}, {"deviceKey", made.deviceKey}}.dump() << '\n';
        if (!out) {
            world.console.LogError("Game services: the identity cannot be written to " + path + "; the user id holds for this run only");
            return;
        }
    }
    // Renamed into place so that a crash never leaves half a file.
    std::filesystem::rename(temporary, path, error);
    // GetIdentity keeps the new identity in memory whether or not this succeeded.
    if (error) world.console.LogError("Game services: the identity cannot be written to " + path + "; the user id holds for this run only");
}

} // namespace Platform
