#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/room/MatchingEvent.h"
#include "game/foundation/room/MemberDelegate.h"
#include "game/foundation/room/RoomServiceManager.h"

namespace Engine {
class SceneObject;
}

namespace ZUNT::VR::Morv {

/// The game's room connection, alive for the whole run: turns the room
/// service's reports into MatchingEvent notifications for whichever handlers
/// are registered at the moment, keeps and publishes the local member's
/// property table, answers member queries, and switches the offline mode.
class MatchingManager : public RoomServiceManager<MatchingManager> {
public:
    static constexpr std::string_view TEMPLATE_PATH_PLAYER_ROOT = "Prefabs/Player/";

    /// A handler of matching events: an object and one of its operations.
    using OnNotifyMathingEventDelegate = MemberDelegate<MatchingEvent, const MatchingEventParameters&>;
    /// A receiver of room events: event code, content, sender's actor id.
    using RaiseEventCallback = MemberDelegate<std::uint8_t, const Platform::RoomValue&, int>;

    /// The name the local member gets when the lobby is joined; empty: the start of its user id.
    std::string playerName;
    /// The local member's properties; never cleared, so the keys go from room to room.
    Platform::RoomValue playerCustomProperties = Platform::RoomValue::object();
    std::int32_t reconnectionTryCount = 0;

    // --- handlers ------------------------------------------------------------------------
    /// An equal handler is removed first, so each runs once per event, in the
    /// order of its last registration.
    void RegisterOnNotifyMatchingEvent(const OnNotifyMathingEventDelegate& handler);
    void UnregisterOnNotifyMatchingEvent(const OnNotifyMathingEventDelegate& handler);
    /// Calls the handlers registered when it is raised (a handler may change the list).
    void NotifyMatchingEvent(MatchingEvent e, const MatchingEventParameters& parameters);
    void NotifyMatchingRoomEvent(MatchingEvent e) { NotifyMatchingEvent(e, {}); }
    /// Drops every handler (after each scene load).
    void OnSceneLoaded();
    std::size_t HandlerCount() const { return onNotifyMatchingEvent.size(); }

    // --- members ---------------------------------------------------------------------------
    /// Sets the key, then publishes the whole table.
    void SetPlayerCustomProperty(std::string_view key, Platform::RoomValue value);
    /// The key's value in the properties of the member with that actor id; none
    /// when no such member is in the room or the key is absent.
    std::optional<Platform::RoomValue> GetPlayerCustomProperty(int playerId, std::string_view key) const;
    const Platform::RoomMember* GetRoomMember(int id) const;
    /// How many members have a lower actor id than the local member: its seat from 0.
    int GetPlayerIndex() const;
    int GetPlayerCount() const { return PlayerCount(); }
    /// Destroys every networked object of the local member.
    void Clear();
    void SetPlayerName(std::string name) { playerName = std::move(name); }

    // --- connection and mode -----------------------------------------------------------------
    void Connect() override;
    void Reconnect();
    void EnableOfflineMode() { Service().SetOfflineMode(true); }
    void DisableOfflineMode() { Service().SetOfflineMode(false); }
    /// A networked object from TEMPLATE_PATH_PLAYER_ROOT + name at the origin.
    Engine::SceneObject* CreateNetworkPlayer(std::string_view name);

    // --- room events ---------------------------------------------------------------------------
    void RaiseEvent(std::uint8_t eventCode, Platform::RoomValue eventContent, Platform::ReceiverGroup receiverGroup);
    void RegisterRaiseEventCallback(const RaiseEventCallback& callback);
    void UnregisterRaiseEventCallback(const RaiseEventCallback& callback);

    // --- the service's reports, as matching events ------------------------------------------------
    void OnConnectedToMaster() override;
    void OnDisconnectedFromService() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnMemberConnected(const Platform::RoomMember& member) override;
    void OnMemberDisconnected(const Platform::RoomMember& member) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnMasterClientSwitched(const Platform::RoomMember& member) override;
    void OnRoomPropertiesChanged(const Platform::RoomValue& changes) override;
    void OnMemberPropertiesChanged(const Platform::RoomMember& member, const Platform::RoomValue& changes) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnReceivedRoomListUpdate() override;
    void OnFailedToConnectToService(Platform::DisconnectCause cause) override;
    void OnRandomJoinFailed(int code, const std::string& message) override;
    void OnRoomEvent(std::uint8_t eventCode, const Platform::RoomValue& content, const Platform::RoomMember& sender) override;

protected:
    void OnCreate() override;
    void OnTeardown() override;

private:
    static MatchingEventParameters CodeAndMessage(int code, const std::string& message);

    std::vector<OnNotifyMathingEventDelegate> onNotifyMatchingEvent;
    std::vector<RaiseEventCallback> raiseEventCallbacks;
    int sceneLoadedHandler = 0;
};

} // namespace ZUNT::VR::Morv
