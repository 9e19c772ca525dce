/*
 * Checks the reading and writing of Colyseus frames, whose first byte is a code and whose payloads
 * are MessagePack. Hand-written byte sequences pin down the wire layout, and a round trip covers
 * what the encoder writes. Tables of broken input then check that decoding fails with a fitting
 * message, and that the guard refuses bad lengths and excessive depth. The small helpers at the
 * top build the byte sequences for these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/ColyseusProtocol.h"

using Platform::RoomValue;
namespace CP = Platform::Colyseus;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes Msgpack(const RoomValue& v) { return RoomValue::to_msgpack(v); }
/// n arrays, each holding the next, around a zero.
Bytes Nested(int n) {
    // 0x91 opens a MessagePack array of one element. Nested(2) gives 91 91 00, which reads as
    // [[0]].
    Bytes b(static_cast<std::size_t>(n), 0x91);
    b.push_back(0x00);
    return b;
}

TEST(ColyseusFrame, DecodesWhatTheServerSends) {
    std::string error;

    // After the code, each string follows its own length byte: 3 for "tok" and 4 for "none".
    const Bytes join = {10, 3, 't', 'o', 'k', 4, 'n', 'o', 'n', 'e'};
    auto f = CP::DecodeFrame(join, error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->code, CP::Code::JoinRoom);
    EXPECT_EQ(f->reconnectionToken, "tok");
    EXPECT_EQ(f->serializerId, "none");

    // ERROR: a code as a little-endian uint16, then its message.
    const Bytes err = {11, 0xcd, 0x98, 0x10, 0xa4, 'f', 'u', 'l', 'l'};
    // 0xcd announces a 16-bit number. Its bytes 0x98 0x10, low byte first, make 0x1098, which is
    // 4248; MessagePack itself would put the high byte first.
    f = CP::DecodeFrame(err, error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->code, CP::Code::Error);
    EXPECT_EQ(f->errorCode, 4248);
    EXPECT_EQ(f->text, "full");

    const RoomValue payload{{"viewId", 100001}, {"params", {1, 2.5, "a"}}};
    f = CP::DecodeFrame(Cat({13, 0xa3, 'r', 'p', 'c'}, Msgpack(payload)), error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->text, "rpc");
    EXPECT_FALSE(f->numericType);
    EXPECT_EQ(f->message, payload);

    // A message type may be a number. It is then given as text, "7", and numericType tells it
    // apart from a type sent as that string.
    f = CP::DecodeFrame(Bytes{13, 0x07}, error);
    ASSERT_TRUE(f) << error;
    EXPECT_TRUE(f->numericType);
    EXPECT_EQ(f->text, "7");
    EXPECT_TRUE(f->message.is_null()) << "no payload";
}

TEST(ColyseusFrame, EncodedRoomDataComesBackAsSent) {
    std::string error;
    // The lengths sit around the limits of MessagePack's string headers: 31 is the longest that
    // fits a one-byte header, 255 the longest with an 8-bit length, and 70000 needs a 32-bit one.
    for (std::size_t length : {1u, 31u, 32u, 255u, 256u, 70000u}) {
        const std::string type(length, 'x');
        const RoomValue message{{"n", static_cast<int>(length)}};
        const Bytes frame = CP::EncodeRoomData(type, message);
        auto f = CP::DecodeFrame(frame, error);
        ASSERT_TRUE(f) << length << ": " << error;
        EXPECT_EQ(f->text, type) << length;
        EXPECT_EQ(f->message, message) << length;
    }
    EXPECT_EQ(CP::EncodeCode(CP::Code::LeaveRoom), Bytes{12});
}

TEST(ColyseusFrame, RefusesBrokenFrames) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* problem;
    };
    // The problem text need only occur somewhere in the error. The last case, {1: 2}, is
    // well-formed MessagePack, but it is refused because its key is not a string.
    const Case cases[] = {
        {"nothing", {}, "empty"},
        {"unknown code", {99}, "unknown frame code"},
        {"join cut short", {10, 5, 'a'}, "cut short"},
        {"error without a code", {11}, "number missing"},
        {"error code not an integer", {11, 0xc0}, "not an integer"},
        {"type cut short", {13, 0xa5, 'r', 'p'}, "cut short"},
        {"type missing", {13}, "type missing"},
        {"payload cut short", {13, 0xa1, 'x', 0x92, 0x01}, "cut short"},
        {"bytes after the payload", {13, 0xa1, 'x', 0x01, 0x02}, "after the payload"},
        {"invalid payload byte", {13, 0xa1, 'x', 0xc1}, "invalid byte"},
        {"payload nested too deep", Cat({13, 0xa1, 'x'}, Nested(CP::MAX_PAYLOAD_DEPTH + 1)), "too deep"},
        {"table with a number key", {13, 0xa1, 'x', 0x81, 0x01, 0x02}, "not MessagePack"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps the message of an earlier failure from satisfying a
        // later check.
        std::string error;
        EXPECT_FALSE(CP::DecodeFrame(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MessagePackGuard, ChecksLengthsAndDepthBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool safe;
    };
    // The huge lengths claim up to 4294967295 elements with a single byte behind them, so they
    // must be refused by comparing with the bytes present, before anything is allocated. At the
    // depth limit the innermost zero does not count as a level of its own. A second value after
    // the first is refused as well.
    const Case cases[] = {
        {"scalar", {0x05}, true},
        {"empty table", {0x80}, true},
        {"nested at the limit", Nested(CP::MAX_PAYLOAD_DEPTH), true},
        {"nested past the limit", Nested(CP::MAX_PAYLOAD_DEPTH + 1), false},
        {"a huge array length with nothing behind it", {0xdd, 0xff, 0xff, 0xff, 0xff, 0x00}, false},
        {"a huge string length", {0xdb, 0x7f, 0xff, 0xff, 0xff, 'a'}, false},
        {"ext with its type byte", {0xc7, 0x01, 0x05, 0xaa}, true},
        {"float cut short", {0xcb, 0x00, 0x00}, false},
        {"two values", {0x01, 0x02}, false},
        {"table missing a value", {0x81, 0xa1, 'k'}, false},
        {"the service's own message", Msgpack(RoomValue{{"type", "rpc"}, {"params", {1, {2, {3}}}}}), true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(CP::IsSafeMessagePack(c.bytes, CP::MAX_PAYLOAD_DEPTH, error), c.safe) << c.what << ": " << error;
    }
}

} // namespace
