// Frames from the room server, as the network backend reads them before the game
// sees them: the Colyseus frame decoder with its MessagePack guard, then the
// checks a received remote call's parameters and a state stream's values go
// through. A payload that decodes must encode again into a frame that decodes, and
// every number those checks let through must hold in the float it is read into.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/rooms/ColyseusProtocol.h"
#include "platform/rooms/RpcSignature.h"
#include "platform/rooms/ViewStream.h"

using Platform::RoomValue;
using Platform::RoomValueType;
using Platform::RpcSignature;
namespace CP = Platform::Colyseus;

namespace {

template <class Vector>
bool Finite(const Vector& v) {
    for (int i = 0; i < Vector::length(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

const RoomValue& FieldOr(const RoomValue& message, const char* name) {
    if (message.is_object())
        if (auto it = message.find(name); it != message.end()) return *it;
    return message;
}

void CheckParameters(const RoomValue& params) {
    static const RpcSignature fixed = RpcSignature::Fixed(
        {RoomValueType::Int, RoomValueType::Float, RoomValueType::String, RoomValueType::Vector3});
    static const RpcSignature commands = RpcSignature::Commands({
        {0, {}},
        {1, {RoomValueType::Int, RoomValueType::FloatArray}},
        {2, {RoomValueType::Quaternion, RoomValueType::StringArray, RoomValueType::Object}},
        {3, {RoomValueType::IntArray, RoomValueType::Array, RoomValueType::Bool, RoomValueType::Any}},
    });
    if (!fixed.Check(params)) {
        MorvFuzz::Require(std::isfinite(params[1].get<float>()), "a number that passed as a float holds in one");
        const auto at = Platform::ToVector3(params[3]);
        MorvFuzz::Require(at && Finite(*at), "a vector that passed holds in floats");
    }
    (void)commands.Check(params);
}

void ReadStream(const RoomValue& values) {
    Platform::ViewStream stream = Platform::ViewStream::ForReading(values);
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    Engine::Vector3 v(0.0f);
    Engine::Quaternion q = Engine::IdentityRotation();
    stream.Serialize(i);
    stream.Serialize(f);
    stream.Serialize(v);
    stream.Serialize(q);
    stream.Serialize(s);
    stream.Serialize(b);
    (void)stream.ReceiveNext();
    (void)stream.IsBad();
    MorvFuzz::Require(std::isfinite(f) && Finite(v) && Finite(q), "what a stream reads holds in floats");
}

} // namespace

MORV_FUZZ_TARGET(room_decoder) {
    std::string error;
    const auto frame = CP::DecodeFrame(std::span<const std::uint8_t>(data, size), error);
    if (!frame) return 0;
    const RoomValue& message = frame->message;

    CheckParameters(FieldOr(message, "params"));
    ReadStream(FieldOr(message, "values"));
    for (int t = static_cast<int>(RoomValueType::Any); t <= static_cast<int>(RoomValueType::Object); ++t)
        (void)Platform::Matches(message, static_cast<RoomValueType>(t));
    (void)Platform::DescribeKind(message);
    if (const auto position = Platform::ToVector3(FieldOr(message, "position")))
        MorvFuzz::Require(Finite(*position), "a position holds in floats");
    if (const auto rotation = Platform::ToQuaternion(FieldOr(message, "rotation")))
        MorvFuzz::Require(Finite(*rotation), "a rotation holds in floats");

    if (frame->code == CP::Code::RoomData && !frame->numericType && !frame->text.empty()) {
        const auto again = CP::DecodeFrame(CP::EncodeRoomData(frame->text, message), error);
        MorvFuzz::Require(again.has_value(), "a decoded payload encodes into a frame that decodes");
    }
    return 0;
}
