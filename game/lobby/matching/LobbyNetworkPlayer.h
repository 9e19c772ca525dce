#pragma once

#include <string_view>

#include "game/foundation/room/NetworkPlayer.h"
#include "game/lobby/RoomCommand.h"

namespace ZUNT::VR::Morv {

/// The lobby's networked player: the local copy registers itself with the
/// lobby scene, and it carries its own room event, whose start command
/// (from the room's master client) raises the room's start.
class LobbyNetworkPlayer : public NetworkPlayer {
public:
    enum class RPC_EVENT_TYPE { RoomEvent = 0 };
    static constexpr std::string_view RPC_ROOM_EVENT = "RPC_RoomEvent";

    /// The base names the object; the local copy becomes the lobby scene's self.
    void OnNetworkInstantiate(const Platform::RoomMessageInfo& info) override;
    /// Sends [command, owner actor id] to every member, this client included.
    void SendRoomEvent(RoomCommand command);
    void RPC_RoomEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info);

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR::Morv
