#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rooms/RoomTypes.h"

namespace ZUNT::VR::Morv {

/// What the lobby reads of another member's published properties. They come
/// from other clients, so each reader checks the value's kind and range: a
/// value that fails reads as absent, with one warning per member and key.
namespace LobbyRoomMemberProperties {

inline constexpr std::string_view FISHING_INDEX = "FishingIndex";
inline constexpr std::string_view LEVEL = "Level";
inline constexpr std::string_view AVATAR_SETTINGS = "Avatar Settings";
inline constexpr std::string_view STATUS = "Status";
/// The "Status" a member publishes once its room has been decided.
inline constexpr std::string_view STATUS_STARTED_LOBBY_TALK = "Started Lobby Talk";
/// Seats run 0 to 5, one per member of a full room.
inline constexpr int SEAT_COUNT = 6;
/// The highest level a member can publish.
inline constexpr int LEVEL_MAX = 9999;

/// The member's seat, 0 to 5.
std::optional<int> FishingIndex(const Platform::RoomMember& member);
/// The member's player level, 1 to LEVEL_MAX.
std::optional<int> Level(const Platform::RoomMember& member);
/// The member's avatar record as JSON text (not parsed here).
std::optional<std::string> AvatarSettings(const Platform::RoomMember& member);
std::optional<std::string> Status(const Platform::RoomMember& member);

} // namespace LobbyRoomMemberProperties

} // namespace ZUNT::VR::Morv
