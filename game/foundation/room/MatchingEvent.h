#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/rooms/RoomTypes.h"

namespace ZUNT::VR::Morv {

/// The room-connection notifications MatchingManager raises.
enum class MatchingEvent : std::int32_t {
    START_SERVICE = 0,
    END_SERVICE = 1,
    JOIN_LOBBY = 2,
    LEAVE_LOBBY = 3,
    JOIN_ROOM = 4,
    LEAVE_ROOM = 5,
    START_ROOM = 6,
    DECIDE_ROOM = 7,
    ADD_MEMBER = 8,
    REMOVE_MEMBER = 9,
    JOIN_ROOM_FAILED = 10,
    CHANGE_ROOM_OWNER = 11,
    CHANGE_ROOM_INFO = 12,
    CHANGE_PLAYER_INFO = 13,
    CREATE_ROOM_FAILED = 14,
    ROOM_LIST_UPDATED = 15,
    FAILED_TO_CONNECTION = 16,
    RANDOM_JOIN_ROOM_FAILED = 17,
    SYNC_ELAPSED_START_WAIT_SECONDS = 18,
    CHANGE_MATCHING_TIMED = 19,
};
const char* ToString(MatchingEvent e);

/// One element of an event's parameter array: a room member, or a value (an
/// error code, a message, a property table).
using MatchingEventParameter = std::variant<Platform::RoomValue, Platform::RoomMember>;
using MatchingEventParameters = std::vector<MatchingEventParameter>;

/// The member at that index, or null when there is none.
inline const Platform::RoomMember* MemberAt(const MatchingEventParameters& parameters, std::size_t index) {
    return index < parameters.size() ? std::get_if<Platform::RoomMember>(&parameters[index]) : nullptr;
}
/// The value at that index, or null when there is none.
inline const Platform::RoomValue* ValueAt(const MatchingEventParameters& parameters, std::size_t index) {
    return index < parameters.size() ? std::get_if<Platform::RoomValue>(&parameters[index]) : nullptr;
}

} // namespace ZUNT::VR::Morv
