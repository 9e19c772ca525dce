#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/Routine.h"

namespace ZUNT::VR::Morv {

/// Sends a copy of the saved user data to the game server: the stored document
/// wrapped as {"userData":...}, gzip-compressed, with five identifying headers
/// and a signature by the game-services plug-in, retried a few times. Callers
/// fire and forget; the server's answer body is not used.
///
/// One push is in flight at a time. A push asked for meanwhile waits, and a
/// newer one replaces a waiting one (whose onFailed is called at once), so the
/// server never receives an older document after a newer one.
class ServerRequestManager : public ZUNT::VR::PersistentSingletonComponent<ServerRequestManager> {
public:
    /// Built-in default of the game server's address: loopback, where nothing
    /// listens. Platform::ServiceSettings (or MORV_HOST_NAME) sets the real one.
    static constexpr std::string_view HOST_NAME = "http://127.0.0.1:9";
    static constexpr std::string_view PUSH_SAVE_DATA_ACTION = "/game_client/user_data/push";
    static constexpr int RETRY_COUNT = 3;          ///< attempts at most
    static constexpr float RETRY_INTERVAL = 5.0f;  ///< seconds between attempts
    static constexpr int TIME_OUT_SECS = 3;        ///< time-out of one attempt
    static constexpr std::string_view MASTER_HASH_PATH = "MasterData/master_data_hash";

    static constexpr std::string_view HEADER_USER_ID = "X-MORVVR-USERID";
    static constexpr std::string_view HEADER_CLIENT_VERSION = "X-MORVVR-CLIENT-VERSION";
    static constexpr std::string_view HEADER_MASTER_VERSION = "X-MORVVR-MASTER-VERSION";
    static constexpr std::string_view HEADER_CLIENT_TIMESTAMP = "X-MORVVR-CLIENT-TIMESTAMP";
    static constexpr std::string_view HEADER_SIGNATURE = "X-MORVVR-SIGNATURE";

    using Callback = std::function<void()>;

    /// The game server's address in effect for the current world.
    static std::string HostName();
    /// Whether a game server is set (the host's setting or MORV_HOST_NAME). Without one no
    /// push is made: the built-in address is a port where nothing listens.
    static bool IsServerConfigured();
    /// Said once when a run starts: with no game server set, saves stay on the device.
    static void ReportServerAtStartup();

    /// Reads the stored document now, then pushes it (after any push in flight); returns at once.
    /// With no game server set nothing is sent and onFailed is called at once.
    void SendSaveData(Callback onSuccess = {}, Callback onFailed = {});
    /// The push itself, as a routine on this manager.
    Engine::Routine SendData(std::string endPoint, std::string body, Callback onSuccess, Callback onFailed);
    /// The packaged master-data version, trimmed; read once and cached (empty when missing).
    const std::string& GetMasterHash();

    /// The client timestamp: local wall-clock seconds since 1970-01-01 00:00, as decimal text.
    static std::string ClientTimestamp();
    /// What the plug-in signs: the fields one after another, without separators.
    static std::string SignatureInput(std::string_view body, std::string_view userId, std::string_view version,
                                      std::string_view masterVersion, std::string_view timestamp);

    /// Whether a push is running (waiting for the user id, in flight or between attempts).
    bool IsPushing() const { return pushing.IsRunning() || startingPush; }
    /// Whether a push is waiting for the running one to end.
    bool HasWaitingPush() const { return waiting.has_value(); }

private:
    struct Push {
        std::string endPoint;
        std::string body;
        Callback onSuccess;
        Callback onFailed;
    };

    /// Runs the waiting pushes one after the other until none is left.
    Engine::Routine RunPushes();

    std::string masterHash;
    std::optional<Push> waiting;
    Engine::RoutineHandle pushing;
    bool startingPush = false;
};

} // namespace ZUNT::VR::Morv
