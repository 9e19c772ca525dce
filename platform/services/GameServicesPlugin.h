#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

namespace Platform {

/// Stands in for the maker's game-services plug-in: initialisation with the
/// application's id and secret, the user's authorisation, the user-id query and
/// request signing. Its answers arrive as the plug-in's do: later, on the main
/// thread (FramePhase::Poll), answerSeconds of unscaled time after the call;
/// only IsAuthorized and Sign answer at once.
///
/// The user id comes from an identity kept in the world's data folder
/// ("game-services.json"), made on first use, so a player keeps the same id
/// from run to run; a world without a data folder keeps a fresh identity in
/// memory. Sign is HMAC-SHA256 of the text keyed with the application secret's
/// bytes, in Base64 (the game server checks it the same way).
class GameServicesPlugin {
public:
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(int code, const std::string& message)>;
    /// The answer to a user-id query.
    struct UserIds {
        std::string xuid;    ///< the user id, decimal text
        std::string xAppId;  ///< the id of the user within this application
    };
    using UserIdCallback = std::function<void(const UserIds&)>;

    // Failure codes.
    static constexpr int ERROR_NOT_INITIALIZED = 1;
    static constexpr int ERROR_NOT_AUTHORIZED = 2;
    static constexpr int ERROR_AUTHORIZATION_REFUSED = 3;
    static constexpr int ERROR_SERVICE_UNAVAILABLE = 4;

    static constexpr std::string_view IDENTITY_FILE = "game-services.json";

    /// How the stand-in answers; tests and offline runs change it.
    struct Behaviour {
        double answerSeconds = 0.2;       ///< unscaled seconds until an answer arrives
        double retrySeconds = 1.0;        ///< between two attempts of a user-id query
        bool refuseAuthorization = false;  ///< the user declines to authorise
        int unavailableQueries = 0;        ///< query attempts that fail before the service is reachable
        std::optional<std::string> xuidOverride;  ///< answered instead of the identity's user id
    };
    Behaviour behaviour;

    explicit GameServicesPlugin(Engine::World& world);
    ~GameServicesPlugin();
    GameServicesPlugin(const GameServicesPlugin&) = delete;
    GameServicesPlugin& operator=(const GameServicesPlugin&) = delete;

    static GameServicesPlugin& Of(Engine::World& world);

    /// Keeps the application's id and secret; an empty one leaves the plug-in uninitialised.
    void Initialize(std::string applicationId, std::string applicationSecret, std::map<std::string, std::string> config);
    bool IsInitialized() const { return initialized; }
    bool IsAuthorized() const { return authorized; }
    /// Authorises the device's user; absent callbacks are simply not called.
    void Authorize(std::string payload, SuccessCallback onSuccess, FailureCallback onFailure);
    /// Asks for the user's ids, trying up to 1 + retryCount times, retrySeconds apart,
    /// while the service cannot be reached.
    void QueryXUserIdWithRetry(UserIdCallback onSuccess, FailureCallback onFailure, int retryCount);
    /// The signature of the text; "" (with an error) before Initialize.
    std::string Sign(std::string_view data) const;

    /// HMAC-SHA256 of data keyed with key, in standard Base64 with padding.
    static std::string HmacSha256Base64(std::string_view key, std::string_view data);
    /// The raw 32 bytes of HMAC-SHA256.
    static std::string HmacSha256(std::string_view key, std::string_view data);

    // --- for tests and logs ----------------------------------------------------------
    int AuthorizeRequests() const { return authorizeRequests; }
    size_t PendingAnswers() const { return answers.size(); }
    const std::map<std::string, std::string>& Config() const { return config; }

private:
    struct Identity {
        std::string xuid;
        std::string deviceKey;  // hex; the application-scoped id is derived from it
    };
    struct Answer {
        double due;
        std::function<void()> deliver;
    };
    struct Query;

    void Schedule(double delaySeconds, std::function<void()> deliver);
    void Poll();
    void Attempt(std::shared_ptr<Query> query, double delaySeconds);
    const Identity& GetIdentity();
    std::string IdentityPath() const;
    std::optional<Identity> ReadIdentity(const std::string& path);
    void WriteIdentity(const std::string& path, const Identity& identity);

    Engine::World& world;
    int pollHook = 0;
    std::vector<Answer> answers;
    bool initialized = false;
    bool authorized = false;
    std::string applicationId;
    std::string applicationSecret;
    std::map<std::string, std::string> config;
    std::optional<Identity> identity;
    bool identityStaysInMemory = false;  // an unreadable identity file could not be moved aside
    int authorizeRequests = 0;
};

} // namespace Platform
