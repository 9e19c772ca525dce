#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Debug.h"
#include "framework/core/scene/PersistentSingletonComponent.h"
#include "platform/engine/Format.h"
#include "platform/rooms/RoomCallbacks.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

/// The game's one connection to the realtime room service: its settings, the
/// service's connection, lobby and room operations, and every report of the
/// service as one of its virtual operations (each writes an Info line here).
/// T is the concrete manager (the game's is MatchingManager).
template <class T>
class RoomServiceManager : public PersistentSingletonComponent<T>, public Platform::RoomCallbacks {
public:
    static constexpr std::string_view VERSION_PREFIX = "PRO_";

    // --- settings (scene data of the manager's object) ---------------------------------
    std::string version = "v0.1";
    /// Applied to the service at the first frame.
    std::int32_t sendPacketRatePerSec = 10;
    /// The room size when no other is given.
    std::uint8_t roomMaxPlayers = 6;

    /// VERSION_PREFIX followed by version: sent with every connection request.
    std::string GameVersion() const { return std::string(VERSION_PREFIX) + version; }

    // --- queries ---------------------------------------------------------------------------
    /// Connected to the service; also in offline mode.
    bool IsConnected() const { return Service().IsConnected(); }
    bool IsMaster() const { return Service().IsMasterClient(); }
    /// Members of the current room; 0 outside a room.
    int PlayerCount() const {
        const Platform::Room* room = Service().CurrentRoom();
        return room ? room->PlayerCount() : 0;
    }
    /// The local member's actor id (-1 outside a room).
    int PlayerId() const { return Service().LocalActorId(); }
    /// The local member's user id.
    const std::string& Uuid() const { return Service().UserId(); }
    int GetMaxPlayer() const { return roomMaxPlayers; }
    /// The current room, or null outside a room.
    const Platform::Room* GetRoom() const { return Service().CurrentRoom(); }
    /// The current room's members by ascending actor id; empty outside a room.
    std::vector<Platform::RoomMember> GetRoomMemberList() const {
        const Platform::Room* room = Service().CurrentRoom();
        if (!room) return {};
        std::vector<Platform::RoomMember> members = room->members;
        std::sort(members.begin(), members.end(),
                  [](const Platform::RoomMember& a, const Platform::RoomMember& b) { return a.actorId < b.actorId; });
        return members;
    }
    /// The room list last received in the lobby.
    const std::vector<Platform::RoomInfo>& GetRoomList() const { return Service().RoomList(); }

    // --- connection ------------------------------------------------------------------------
    virtual void Connect() { Service().Connect(Platform::ConnectionSettings{GameVersion(), {}}); }
    /// Also how the game leaves a room.
    void Disconnect() { Service().Disconnect(); }
    void EnterLobby(std::string_view lobbyName) { Service().JoinLobby(lobbyName); }
    void LeaveLobby() { Service().LeaveLobby(); }

    // --- rooms -----------------------------------------------------------------------------
    /// Joins the room of that name or creates it: open, user ids published.
    void CreateOrJoinRoom(std::string_view roomName, bool isVisible, std::uint8_t maxPlayers,
                          const Platform::RoomValue& customRoomProperties,
                          const std::vector<std::string>& customRoomPropertiesForLobby) {
        Platform::RoomOptions options;
        options.isOpen = true;
        options.isVisible = isVisible;
        options.publishUserId = true;
        options.maxPlayers = maxPlayers;
        options.customRoomProperties = customRoomProperties;
        options.customRoomPropertiesForLobby = customRoomPropertiesForLobby;
        Service().JoinOrCreateRoom(roomName, options);
    }
    /// Without options: open, visible, user ids published, roomMaxPlayers. An empty
    /// name lets the service choose one.
    void CreateRoom(std::string_view roomName, std::optional<Platform::RoomOptions> roomOptions = std::nullopt) {
        Service().CreateRoom(roomName, roomOptions ? *roomOptions : DefaultOptions());
    }
    void JoinRandomRoom(const Platform::RoomValue& expectedCustomRoomProperties, std::uint8_t expectedMaxPlayers) {
        Service().JoinRandomRoom(expectedCustomRoomProperties, expectedMaxPlayers);
    }
    /// "DemoRoom{0}" with the id: open, visible, user ids published, roomMaxPlayers.
    void CreateOrJoinDemoRoom(int roomId) {
        Service().JoinOrCreateRoom("DemoRoom" + std::to_string(roomId), DefaultOptions());
    }
    void EnterRoom(const Platform::RoomInfo& room) { Service().JoinRoom(room.name); }
    void LeaveRoom() { Service().LeaveRoom(); }
    /// Master client only: closes the room to joiners, or opens it again.
    void SetRoomLock(bool locked) {
        if (IsMaster()) Service().SetRoomOpen(!locked);
    }
    /// Master client only: lists the room in the lobby, or hides it.
    void SetRoomVisible(bool visible) {
        if (IsMaster()) Service().SetRoomVisible(visible);
    }

    // --- the service's reports ---------------------------------------------------------------
    void OnConnectedToMaster() override { Info("Master server connected."); }
    void OnConnectedToService() override { Info("Connected to the room service."); }
    void OnDisconnectedFromService() override { Info("Disconnected from the room service."); }
    void OnJoinedLobby() override { Info(Text("Join lobby. set PlayerName:{0}", Service().LocalMember().name)); }
    void OnLeftLobby() override { Info("Left lobby."); }
    void OnReceivedRoomListUpdate() override { Info("Room list updated."); }
    void OnCreatedRoom() override { Info(Text("Created room. room name:{0}", RoomName())); }
    void OnJoinedRoom() override {
        Info(Text("Joined. room name:{0}", RoomName()));
        const Platform::RoomMember& me = Service().LocalMember();
        Info(Text("Player[ID:{0} name:{1} UniqueID:{2}].", PlayerId(), me.name, me.userId));
    }
    void OnLeftRoom() override { Info("Left room."); }
    void OnMemberConnected(const Platform::RoomMember& member) override {
        Info(Text("Player[ID:{0} name:{1} UniqueID:{2}] connected.", member.actorId, member.name, member.userId));
    }
    void OnMemberDisconnected(const Platform::RoomMember& member) override {
        Info(Text("Player{0} (name:{1} disconnected.", member.actorId, member.name));
    }
    void OnRoomPropertiesChanged(const Platform::RoomValue& /*changes*/) override { Info("Received room properties update."); }
    void OnMemberPropertiesChanged(const Platform::RoomMember& /*member*/, const Platform::RoomValue& /*changes*/) override {
        Info("Received player properties update.");
    }
    void OnMasterClientSwitched(const Platform::RoomMember& member) override {
        Info("new master player is " + std::to_string(member.actorId));
    }
    void OnCreateRoomFailed(int code, const std::string& message) override {
        Info(Text("Create room failed! {0}:{1}", code, message));
    }
    void OnJoinRoomFailed(int code, const std::string& message) override {
        Info(Text("Join room failed! {0}:{1}", code, message));
    }
    void OnRandomJoinFailed(int code, const std::string& message) override {
        Info(Text("Random join room failed! {0}:{1}", code, message));
    }
    void OnFailedToConnectToService(Platform::DisconnectCause cause) override {
        Info(std::string("Failed to establish connection! ") + Platform::ToString(cause));
    }
    void OnConnectionFail(Platform::DisconnectCause cause) override {
        Info(std::string("Connection failed! ") + Platform::ToString(cause));
    }
    void OnMaxConcurrentUsersReached() override { Info("The room service's limit of concurrent users was reached."); }

protected:
    Platform::RoomService& Service() const { return Platform::RoomService::Of(this->GetWorld()); }

    void OnCreate() override { callbacksId = Service().AddCallbacks(*this); }
    void OnFirstFrame() override { Service().SetSendRate(sendPacketRatePerSec); }
    void OnTeardown() override {
        if (auto* service = this->GetWorld().template FindService<Platform::RoomService>()) service->RemoveCallbacks(callbacksId);
        PersistentSingletonComponent<T>::OnTeardown();
    }

private:
    template <class... A>
    static std::string Text(std::string_view format, const A&... args) {
        return Engine::TryFormat(format, args...).value_or(std::string(format));
    }
    /// One line of the room service's own tag; formatted here, so the logger gets no arguments.
    static void Info(const std::string& text) { Debug::LogInfo(Debug::From{"RoomServiceManager"}, "[RoomService] " + text); }

    std::string RoomName() const {
        const Platform::Room* room = Service().CurrentRoom();
        return room ? room->name : std::string();
    }
    Platform::RoomOptions DefaultOptions() const {
        Platform::RoomOptions options;
        options.isOpen = true;
        options.isVisible = true;
        options.publishUserId = true;
        options.maxPlayers = roomMaxPlayers;
        return options;
    }

    int callbacksId = 0;
};

} // namespace ZUNT::VR::Morv
