/*
 * Supports the lobby's room event: it names the commands for logging, builds the signature that
 * lists them, and checks that a received event came from the room's master client. A new command
 * has to be added both to the switch and to the signature's list.
 */
#include "game/lobby/RoomCommand.h"

#include "framework/core/Debug.h"
#include "platform/engine/World.h"
#include "platform/rooms/RoomService.h"

namespace ZUNT::VR::Morv {

const char* ToString(RoomCommand command) {
    switch (command) {
        case RoomCommand::CMD_START: return "CMD_START";
        case RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS: return "SYNC_ELAPSED_START_WAIT_SECONDS";
        case RoomCommand::CMD_DECIDE: return "CMD_DECIDE";
        case RoomCommand::CMD_SWITCH_MATCHING_TIMED: return "CMD_SWITCH_MATCHING_TIMED";
    }
    // Reached only for a number outside the enum, such as one cast from an integer.
    return "Unknown";
}

// Each command number, 0 to 3, gets its own copy of the payload types.
Platform::RpcSignature RoomEventSignature(const std::vector<Platform::RoomValueType>& payload) {
    std::map<int, std::vector<Platform::RoomValueType>> commands;
    for (RoomCommand command : {RoomCommand::CMD_START, RoomCommand::SYNC_ELAPSED_START_WAIT_SECONDS,
                                RoomCommand::CMD_DECIDE, RoomCommand::CMD_SWITCH_MATCHING_TIMED})
        commands.emplace(static_cast<int>(command), payload);
    return Platform::RpcSignature::Commands(std::move(commands));
}

// The comparison uses the master at the time of the call, not at the time of sending. With master
// 3, an event from member 5 is refused; with no current room, every event is.
bool IsFromRoomMaster(Engine::World& world, RoomCommand command, const Platform::RoomMessageInfo& info) {
    const Platform::Room* room = Platform::RoomService::Of(world).CurrentRoom();
    if (room && info.sender.actorId == room->masterClientId) return true;
    DEBUG_LOG_WARNING("Dropped room event {0} from member {1}: only the master client sends room events",
                      ToString(command), info.sender.actorId);
    return false;
}

} // namespace ZUNT::VR::Morv
