#pragma once

#include <cstdint>
#include <vector>

#include "platform/rooms/RoomValue.h"
#include "platform/rooms/RpcSignature.h"

namespace Engine {
class World;
}
namespace Platform {
struct RoomMessageInfo;
}

namespace ZUNT::VR::Morv {

/// The commands of the lobby's room event, sent by the room's master client to every member.
enum class RoomCommand : std::int32_t {
    CMD_START = 0,
    SYNC_ELAPSED_START_WAIT_SECONDS = 1,
    CMD_DECIDE = 2,
    CMD_SWITCH_MATCHING_TIMED = 3,
};

const char* ToString(RoomCommand command);

/// The room event's signature: every command, each followed by the same payload.
Platform::RpcSignature RoomEventSignature(const std::vector<Platform::RoomValueType>& payload);

/// Every room command is the master client's: true when the event's sender is the master of the
/// world's current room, else one warning and false.
bool IsFromRoomMaster(Engine::World& world, RoomCommand command, const Platform::RoomMessageInfo& info);

} // namespace ZUNT::VR::Morv
