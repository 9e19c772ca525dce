/*
 * Carries room commands between the clients of a room as a remote call on the networked player.
 * OnCreate registers the handler, SendRoomEvent calls it on every member, and an accepted start
 * command ends as START_ROOM at the matching manager.
 */
#include "game/lobby/matching/LobbyNetworkPlayer.h"

#include <string>
#include <vector>

#include "framework/core/Debug.h"
#include "game/foundation/room/MatchingManager.h"
#include "game/lobby/LobbyScene.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

namespace {
int Value(RoomCommand command) { return static_cast<int>(command); }
} // namespace

void LobbyNetworkPlayer::OnCreate() {
    NetworkPlayer::OnCreate();
    // Registered under the same constant that SendRoomEvent calls by; the two must stay equal for
    // the call to arrive.
    RegisterRpc(std::string(RPC_ROOM_EVENT), RoomEventSignature({Platform::RoomValueType::Int}),
                [this](const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
                    RPC_RoomEvent(parameters, info);
                });
}

void LobbyNetworkPlayer::OnNetworkInstantiate(const Platform::RoomMessageInfo& info) {
    NetworkPlayer::OnNetworkInstantiate(info);
    // Without this check, another member's copy would replace the local player as the scene's
    // self.
    if (!IsMine()) return;
    if (LobbyScene* scene = LobbyScene::HasInstance() ? LobbyScene::Instance() : nullptr) scene->self = this;
}

void LobbyNetworkPlayer::SendRoomEvent(RoomCommand command) {
    RPC(RPC_ROOM_EVENT, Platform::RpcRecipients::All, Platform::RoomValue::array({Value(command), OwnerId()}));
}

void LobbyNetworkPlayer::RPC_RoomEvent(const Platform::RoomValue& parameters, const Platform::RoomMessageInfo& info) {
    // Element 0 is the command; the owner id sent as element 1 is not read here.
    const auto command = static_cast<RoomCommand>(parameters[0].get<int>());
    // As with the lobby manager's room event, only the master client starts the room.
    if (!IsFromRoomMaster(GetWorld(), command, info)) return;
    DEBUG_LOG_INFO("[RoomEvent] Receive cmd:{0}", ToString(command));
    // Other commands are logged but go no further.
    if (command == RoomCommand::CMD_START) MatchingManager::Instance()->NotifyMatchingRoomEvent(MatchingEvent::START_ROOM);
}

} // namespace ZUNT::VR::Morv
