#pragma once

#include <cstdint>

namespace ZUNT::VR::Morv {

/// The commands of the lobby's room event, sent by the room's master client to every member.
enum class RoomCommand : std::int32_t {
    CMD_START = 0,
    SYNC_ELAPSED_START_WAIT_SECONDS = 1,
    CMD_DECIDE = 2,
    CMD_SWITCH_MATCHING_TIMED = 3,
};

const char* ToString(RoomCommand command);

} // namespace ZUNT::VR::Morv
