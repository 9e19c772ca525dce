#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/MathTypes.h"

namespace Platform {

/// Every value that crosses the room service: remote-call parameter arrays,
/// creation data, room and member property tables, state-stream values, room
/// event contents and the protocol's own messages. A JSON value restricted to
/// what MessagePack carries unchanged: null, booleans, integers, floats
/// (32-bit when exact), texts, arrays and objects with text keys.
///
/// Vectors travel as arrays of three floats, rotations as arrays of four
/// (x, y, z, w).
using RoomValue = nlohmann::json;

/// The kinds a received value is checked against.
enum class RoomValueType {
    Any,
    Bool,
    Int,         ///< an integer in the 32-bit range
    Float,       ///< any number a float holds: finite and within float's range (an integer counts as a float)
    String,
    Vector3,     ///< three numbers a float holds
    Quaternion,  ///< four numbers a float holds
    IntArray,
    FloatArray,
    StringArray,
    Array,       ///< any array
    Object,      ///< a property table
};
const char* ToString(RoomValueType type);

/// Whether the value is of that kind.
bool Matches(const RoomValue& value, RoomValueType type);
/// A short name of the value's kind for messages: "int", "float", "text", "array(3)"...
std::string DescribeKind(const RoomValue& value);

RoomValue ToRoomValue(const Engine::Vector3& v);
RoomValue ToRoomValue(const Engine::Quaternion& q);
/// The vector an array of three numbers holds; none for anything else (a number past float's range included).
std::optional<Engine::Vector3> ToVector3(const RoomValue& value);
std::optional<Engine::Quaternion> ToQuaternion(const RoomValue& value);

/// The value as MessagePack bytes, as it crosses a connection.
std::vector<std::uint8_t> EncodeRoomValue(const RoomValue& value);
/// The same into bytes, replacing what they held (their room is reused).
void EncodeRoomValue(const RoomValue& value, std::vector<std::uint8_t>& bytes);
/// The value back from MessagePack bytes; none when they are not a whole value.
std::optional<RoomValue> DecodeRoomValue(const std::vector<std::uint8_t>& bytes);
/// Bytes the value takes on a connection.
std::size_t EncodedSize(const RoomValue& value);

} // namespace Platform
