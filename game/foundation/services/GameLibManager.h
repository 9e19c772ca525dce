#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/scene/PersistentSingletonComponent.h"

namespace ZUNT::VR::Morv {

/// The few operations the game needs of the game-services plug-in: initialise
/// it, authorise the device's user, query the user id and register it in the
/// saved player. It keeps no state of its own; the plug-in keeps the
/// authorisation. Absent callbacks are simply not called.
class GameLibManager : public ZUNT::VR::PersistentSingletonComponent<GameLibManager> {
public:
    /// Built-in defaults of the application id and secret; a build or a run
    /// replaces them through Platform::ServiceSettings (or MORV_APP_ID and
    /// MORV_APP_SECRET). Neither is ever logged.
    static constexpr std::string_view APP_ID = "bW9ydi1kZXZlbG9wbWVudA==";
    static constexpr std::string_view APP_SECRET = "bW9ydiBkZXZlbG9wbWVudCBzZWNyZXQ7IGVhY2ggYnVpbGQgc2V0cyBpdHMgb3du";
    static constexpr std::string_view STORE_TYPE = "google";
    static constexpr int XUID_RETRY_COUNT = 4;

    using Callback = std::function<void()>;
    using XuidCallback = std::function<void(const std::string& xuid)>;

    /// The application id and secret in effect for the current world.
    static std::string AppId();
    static std::string AppSecret();

    /// Initialises the plug-in with the application's id and secret for the Google store.
    void Initialize();
    /// Calls onSuccess at once when the user is already authorised, otherwise asks the plug-in.
    void Authorize(Callback onSuccess, Callback onFailure);
    /// Queries the user id; onSuccess receives it as text and the analytics user id is set.
    void GetXuid(XuidCallback onSuccess, Callback onFailure);
    /// Authorises, queries the user id, stores it in the player and saves, then calls onSuccess.
    /// An id that the player's signed 32-bit field cannot hold is refused: a warning and
    /// onFailure, and the stored id stays as it was.
    void RegisterXuid(XuidCallback onSuccess, Callback onFailure);

    /// The id text as a stored user id: plain decimal digits (an optional minus) within the signed 32-bit range.
    static std::optional<int> ParseUserId(std::string_view text);
};

} // namespace ZUNT::VR::Morv
