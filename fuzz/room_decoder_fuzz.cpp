// Frames from the room server, as the network backend reads them before the game
// sees them: the Colyseus frame decoder with its MessagePack guard, then the
// checks a received remote call's parameters and a state stream's values go
// through. A payload that decodes must encode again into a frame that decodes.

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
    (void)fixed.Check(params);
    (void)commands.Check(params);
}

void ReadStream(const RoomValue& values) {
    Platform::ViewStream stream = Platform::ViewStream::ForReading(values);
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
    Engine::Vector3 v(0.0f);
    Engine::Quaternion q;
    stream.Serialize(i);
    stream.Serialize(f);
    stream.Serialize(v);
    stream.Serialize(q);
    stream.Serialize(s);
    stream.Serialize(b);
    (void)stream.ReceiveNext();
    (void)stream.IsBad();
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
    (void)Platform::ToVector3(FieldOr(message, "position"));
    (void)Platform::ToQuaternion(FieldOr(message, "rotation"));

    if (frame->code == CP::Code::RoomData && !frame->numericType && !frame->text.empty()) {
        const auto again = CP::DecodeFrame(CP::EncodeRoomData(frame->text, message), error);
        MorvFuzz::Require(again.has_value(), "a decoded payload encodes into a frame that decodes");
    }
    return 0;
}
