/*
 * Checks, describes and converts the dynamically typed values that room messages carry. Matches
 * rests on the small predicates at the top, and the vector and quaternion readers call it before
 * they touch an element, so a malformed value gives an empty optional instead of a bad read. The
 * last functions turn values into MessagePack bytes and back, and EncodedSize measures with that
 * same encoder.
 */
#include "platform/rooms/RoomValue.h"

#include <cmath>
#include <limits>

namespace Platform {

namespace {
/// A number a float holds: every integer, and every finite double within float's range.
/// Anything larger would read as infinity once narrowed.
bool IsFloatNumber(const RoomValue& v) {
    // Integers pass whatever their size, though a float may round them: 16777217 becomes 16777216.
    if (v.is_number_integer() || v.is_number_unsigned()) return true;
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    // NaN and the infinities fail the first test. A finite double such as 1e39 fails the second,
    // since float ends near 3.4e38.
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
bool IsInt32(const RoomValue& v) {
    // Unsigned values must be handled first, because is_number_integer is true for them as well.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max());
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    }
    return false;
}
template <class Pred>
bool AllElements(const RoomValue& v, Pred pred) {
    // Needed before the loop: iterating over a plain number visits the number itself, so 5 would
    // otherwise count as an int array. An empty array passes with any predicate.
    if (!v.is_array()) return false;
    for (const RoomValue& e : v)
        if (!pred(e)) return false;
    return true;
}
bool NumberArrayOf(const RoomValue& v, size_t count) { return v.is_array() && v.size() == count && AllElements(v, IsFloatNumber); }
} // namespace

// These words are for messages and differ from the enumerator names in places: String reads "text"
// and Object reads "table", as in DescribeKind.
const char* ToString(RoomValueType type) {
    switch (type) {
        case RoomValueType::Any: return "any";
        case RoomValueType::Bool: return "bool";
        case RoomValueType::Int: return "int";
        case RoomValueType::Float: return "float";
        case RoomValueType::String: return "text";
        case RoomValueType::Vector3: return "vector3";
        case RoomValueType::Quaternion: return "quaternion";
        case RoomValueType::IntArray: return "int array";
        case RoomValueType::FloatArray: return "float array";
        case RoomValueType::StringArray: return "text array";
        case RoomValueType::Array: return "array";
        case RoomValueType::Object: return "table";
    }
    return "?";
}

bool Matches(const RoomValue& value, RoomValueType type) {
    switch (type) {
        // Null is accepted here; only byte strings and the marker of a failed parse are refused.
        case RoomValueType::Any: return !value.is_discarded() && !value.is_binary();
        case RoomValueType::Bool: return value.is_boolean();
        case RoomValueType::Int: return IsInt32(value);
        case RoomValueType::Float: return IsFloatNumber(value);
        case RoomValueType::String: return value.is_string();
        case RoomValueType::Vector3: return NumberArrayOf(value, 3);
        case RoomValueType::Quaternion: return NumberArrayOf(value, 4);
        case RoomValueType::IntArray: return AllElements(value, IsInt32);
        case RoomValueType::FloatArray: return AllElements(value, IsFloatNumber);
        case RoomValueType::StringArray: return AllElements(value, [](const RoomValue& e) { return e.is_string(); });
        case RoomValueType::Array: return value.is_array();
        case RoomValueType::Object: return value.is_object();
    }
    return false;
}

std::string DescribeKind(const RoomValue& value) {
    switch (value.type()) {
        case RoomValue::value_t::null: return "null";
        case RoomValue::value_t::boolean: return "bool";
        case RoomValue::value_t::number_integer:
        // Integers outside the 32-bit range read "long", for example 2147483648, which Matches
        // refuses as Int.
        case RoomValue::value_t::number_unsigned: return IsInt32(value) ? "int" : "long";
        case RoomValue::value_t::number_float:
            if (IsFloatNumber(value)) return "float";
            return std::isfinite(value.get<double>()) ? "number past float's range" : "non-finite number";
        case RoomValue::value_t::string: return "text";
        case RoomValue::value_t::array: return "array(" + std::to_string(value.size()) + ")";
        case RoomValue::value_t::object: return "table";
        case RoomValue::value_t::binary: return "bytes";
        case RoomValue::value_t::discarded: return "nothing";
    }
    return "?";
}

RoomValue ToRoomValue(const Engine::Vector3& v) { return RoomValue::array({v.x, v.y, v.z}); }
RoomValue ToRoomValue(const Engine::Quaternion& q) { return RoomValue::array({q.x, q.y, q.z, q.w}); }

std::optional<Engine::Vector3> ToVector3(const RoomValue& value) {
    // This check also guards the indexing below, since reading past the end of a const array value
    // is undefined.
    if (!Matches(value, RoomValueType::Vector3)) return std::nullopt;
    return Engine::Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::optional<Engine::Quaternion> ToQuaternion(const RoomValue& value) {
    // Four numbers are enough; the length is not checked or normalized. The array [0, 0, 0, 1]
    // becomes a quaternion with w = 1.
    if (!Matches(value, RoomValueType::Quaternion)) return std::nullopt;
    // glm's constructor takes w first.
    return Engine::Quaternion(value[3].get<float>(), value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::vector<std::uint8_t> EncodeRoomValue(const RoomValue& value) { return RoomValue::to_msgpack(value); }

void EncodeRoomValue(const RoomValue& value, std::vector<std::uint8_t>& bytes) {
    // The encoder appends to the buffer, so old bytes would stay in front of the new ones.
    // Clearing keeps the capacity for reuse.
    bytes.clear();
    RoomValue::to_msgpack(value, bytes);
}

std::optional<RoomValue> DecodeRoomValue(const std::vector<std::uint8_t>& bytes) {
    // Strict makes bytes left over after the first complete value an error. With exceptions off,
    // bad or truncated input comes back as a discarded value, which the next line turns into an
    // empty optional.
    RoomValue value = RoomValue::from_msgpack(bytes, /*strict*/ true, /*allow_exceptions*/ false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::size_t EncodedSize(const RoomValue& value) {
    // Measured in a buffer kept per thread, so that checking a size does not build a new one each time.
    thread_local std::vector<std::uint8_t> scratch;
    EncodeRoomValue(value, scratch);
    return scratch.size();
}

} // namespace Platform
