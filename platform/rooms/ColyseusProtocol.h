#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/RoomValue.h"

// The frames of Colyseus's room WebSocket, as the network backend speaks them.
// Every frame starts with a code byte. Message types and numbers in frame
// headers use Colyseus's own compact encoding (MessagePack-like headers with
// little-endian lengths); message payloads are standard MessagePack.
//
//   server -> client
//     JOIN_ROOM  [10][u8 n][reconnection token][u8 n][serializer id][handshake...]
//     ERROR      [11][number code][string message]
//     LEAVE_ROOM [12]
//     ROOM_DATA  [13][string or number type][MessagePack payload, optional]
//   client -> server
//     JOIN_ROOM  [10]                       the join acknowledgement
//     LEAVE_ROOM [12]                       a consented leave
//     ROOM_DATA  [13][string type][MessagePack payload]

namespace Platform::Colyseus {

enum class Code : std::uint8_t {
    JoinRoom = 10,
    Error = 11,
    LeaveRoom = 12,
    RoomData = 13,
    RoomState = 14,
    RoomStatePatch = 15,
    RoomDataBytes = 17,
};

/// Deepest nesting of arrays and tables a received payload may have.
inline constexpr int MAX_PAYLOAD_DEPTH = 64;

/// One frame from the server.
struct Frame {
    Code code = Code::RoomData;
    std::string reconnectionToken;  ///< JoinRoom
    std::string serializerId;       ///< JoinRoom
    int errorCode = 0;              ///< Error
    /// Error: its message. RoomData: the message type (digits when it was a number).
    std::string text;
    bool numericType = false;  ///< RoomData: the type was a number
    /// RoomData: the payload, null when the frame has none.
    RoomValue message;
};

/// The frame, or none with the problem in error. Never throws; a payload is
/// checked with IsSafeMessagePack before it is decoded.
std::optional<Frame> DecodeFrame(std::span<const std::uint8_t> bytes, std::string& error);

/// A room message as the server reads it.
std::vector<std::uint8_t> EncodeRoomData(std::string_view type, const RoomValue& message);
/// A frame of the code alone: the join acknowledgement and the leave request.
std::vector<std::uint8_t> EncodeCode(Code code);

/// Whether the bytes are exactly one MessagePack value, nested no deeper than
/// maxDepth, whose lengths fit the bytes; what is wrong otherwise. Iterative, so
/// that hostile nesting cannot exhaust the stack of the decoder that follows.
bool IsSafeMessagePack(std::span<const std::uint8_t> bytes, int maxDepth, std::string& error);

} // namespace Platform::Colyseus
