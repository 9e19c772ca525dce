/*
 * Turns received room frames into Frame values and builds the frames that go out. DecodeFrame
 * reads the code byte and the header fields through a bounds-checked cursor, then hands the
 * remaining bytes to IsSafeMessagePack, and only after that check lets the JSON library decode
 * them. Header lengths are little-endian while payload lengths are big-endian, so the two sides
 * have their own readers. Nothing is kept between calls: a failure comes back as an error text, to
 * which DecodeFrame adds the part of the frame it was reading.
 */
#include "platform/rooms/ColyseusProtocol.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace Platform::Colyseus {

namespace {

/// Reads a frame front to back; every read checks the bytes left.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    // The position moves only after a check against this value, so it never passes the end and the
    // subtraction cannot wrap.
    std::size_t Left() const { return bytes.size() - pos; }
    std::size_t Position() const { return pos; }
    std::span<const std::uint8_t> Rest() const { return bytes.subspan(pos); }

    bool Byte(std::uint8_t& out) {
        if (Left() < 1) return false;
        out = bytes[pos++];
        return true;
    }
    // Leaves the position where it is, so DecodeFrame can choose between the string and the number
    // reader by the prefix and let the chosen one take that same byte.
    bool Peek(std::uint8_t& out) const {
        if (Left() < 1) return false;
        out = bytes[pos];
        return true;
    }
    /// A little-endian unsigned integer of n bytes.
    bool LittleEndian(int n, std::uint64_t& out) {
        if (Left() < static_cast<std::size_t>(n)) return false;
        out = 0;
        // The first byte is the lowest: 0x34 0x12 with n = 2 gives 0x34 | (0x12 << 8) = 0x1234. n
        // must not exceed 8, or the shift would leave the 64 bits.
        for (int i = 0; i < n; ++i) out |= static_cast<std::uint64_t>(bytes[pos + i]) << (8 * i);
        pos += n;
        return true;
    }
    // A length of 0 is valid and gives an empty text. On failure neither the text nor the position
    // changes.
    bool Text(std::size_t n, std::string& out) {
        if (Left() < n) return false;
        out.assign(reinterpret_cast<const char*>(bytes.data() + pos), n);
        pos += n;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

// A prefix refused here goes to ReadNumber, so a message type that starts with 0xa0 ends there as
// "not an integer".
bool IsStringPrefix(std::uint8_t prefix) {
    // As the server tells a string type from a number: an empty fixstr is not one.
    return (prefix > 0xa0 && prefix < 0xc0) || prefix == 0xd9 || prefix == 0xda || prefix == 0xdb;
}

// Unlike IsStringPrefix this takes 0xa0 as well, so an error frame may carry an empty message.
bool ReadString(Reader& r, std::string& out, std::string& error) {
    std::uint8_t prefix = 0;
    if (!r.Byte(prefix)) return error = "string missing", false;
    std::uint64_t length = 0;
    if (prefix >= 0xa0 && prefix < 0xc0) {
        // The low five bits are the length: 0xa5 is followed by 5 bytes of text.
        length = prefix & 0x1f;
    } else if (prefix == 0xd9 || prefix == 0xda || prefix == 0xdb) {
        const int n = prefix == 0xd9 ? 1 : prefix == 0xda ? 2 : 4;
        if (!r.LittleEndian(n, length)) return error = "string length cut short", false;
    } else {
        return error = "not a string", false;
    }
    // Text compares the claimed length with the bytes left before it copies, so a huge length in a
    // short frame costs no allocation.
    if (!r.Text(static_cast<std::size_t>(length), out)) return error = "string cut short", false;
    return true;
}

/// A number as the frame headers carry it; only integers are of use there.
bool ReadNumber(Reader& r, std::int64_t& out, std::string& error) {
    std::uint8_t prefix = 0;
    if (!r.Byte(prefix)) return error = "number missing", false;
    std::uint64_t raw = 0;
    // Fills raw, or sets the error and yields false, so that each branch below can return at once.
    auto little = [&](int n) { return r.LittleEndian(n, raw) || (error = "number cut short", false); };
    if (prefix < 0x80) {
        out = prefix;
    } else if (prefix > 0xdf) {
        // The top 32 prefixes are the small negative numbers: 0xff gives 255 - 256 = -1 and 0xe0
        // gives -32.
        out = static_cast<std::int64_t>(prefix) - 0x100;
    } else if (prefix == 0xcc || prefix == 0xcd || prefix == 0xce) {
        if (!little(prefix == 0xcc ? 1 : prefix == 0xcd ? 2 : 4)) return false;
        // The widest case has four bytes, at most 4294967295, which a signed 64-bit number holds
        // without turning negative.
        out = static_cast<std::int64_t>(raw);
    } else if (prefix == 0xd0) {
        if (!little(1)) return false;
        // The narrowing cast brings the sign back: a raw 0xfe becomes -2. The 16-bit and 32-bit
        // cases below work the same way.
        out = static_cast<std::int8_t>(raw);
    } else if (prefix == 0xd1) {
        if (!little(2)) return false;
        out = static_cast<std::int16_t>(raw);
    } else if (prefix == 0xd2) {
        if (!little(4)) return false;
        out = static_cast<std::int32_t>(raw);
    } else {
        // Floats and 64-bit integers end here too.
        return error = "not an integer", false;
    }
    return true;
}

// Writes the shortest header that holds the length, in the form ReadString reads. 31 bytes still
// fit the one-byte header, 32 need 0xd9 and a length byte, and 300 (0x012c) becomes 0xda 0x2c
// 0x01.
void WriteString(std::vector<std::uint8_t>& out, std::string_view text) {
    const std::size_t n = text.size();
    if (n < 0x20) {
        out.push_back(static_cast<std::uint8_t>(0xa0 | n));
    } else if (n < 0x100) {
        out.push_back(0xd9);
        out.push_back(static_cast<std::uint8_t>(n));
    } else if (n < 0x10000) {
        out.push_back(0xda);
        out.push_back(static_cast<std::uint8_t>(n & 0xff));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
    } else {
        out.push_back(0xdb);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((n >> (8 * i)) & 0xff));
    }
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

// Reads one item per turn of the loop and keeps, for each open container, the number of elements
// still due. For 0x92 0x01 0x02 the array pushes 2, the first number lowers it to 1, the second to
// 0, the array is popped, and with nothing left open the value is complete.
bool IsSafeMessagePack(std::span<const std::uint8_t> bytes, int maxDepth, std::string& error) {
    std::size_t pos = 0;
    const std::size_t size = bytes.size();
    auto bigEndian = [&](int n, std::uint64_t& out) {
        // pos never exceeds size, so comparing n with what is left cannot overflow, which adding n
        // to pos might.
        if (size - pos < static_cast<std::size_t>(n)) return false;
        out = 0;
        for (int i = 0; i < n; ++i) out = (out << 8) | bytes[pos + i];
        pos += n;
        return true;
    };
    auto skip = [&](std::uint64_t n) {
        if (size - pos < n) return false;
        pos += static_cast<std::size_t>(n);
        return true;
    };

    std::vector<std::uint64_t> open;  // elements still to read in each open array or table
    bool done = false;
    while (!done) {
        if (pos >= size) return error = "payload cut short", false;
        const std::uint8_t b = bytes[pos++];
        std::uint64_t n = 0;
        bool container = false;
        bool ok = true;
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3) {
            // a small integer, nil or a bool: nothing follows
        } else if (b >= 0x80 && b <= 0x8f) {
            // A table of k pairs counts as 2k elements, keys and values alike: 0x82 waits for 4.
            container = true, n = static_cast<std::uint64_t>(b & 0x0f) * 2;
        } else if (b >= 0x90 && b <= 0x9f) {
            container = true, n = b & 0x0f;
        } else if (b >= 0xa0 && b <= 0xbf) {
            ok = skip(b & 0x1f);
        } else {
            switch (b) {
                case 0xc4: case 0xd9: ok = bigEndian(1, n) && skip(n); break;
                case 0xc5: case 0xda: ok = bigEndian(2, n) && skip(n); break;
                case 0xc6: case 0xdb: ok = bigEndian(4, n) && skip(n); break;
                // An extension value carries a type byte besides its data, hence the one extra
                // byte in these three cases.
                case 0xc7: ok = bigEndian(1, n) && skip(n + 1); break;
                case 0xc8: ok = bigEndian(2, n) && skip(n + 1); break;
                case 0xc9: ok = bigEndian(4, n) && skip(n + 1); break;
                case 0xca: case 0xce: case 0xd2: ok = skip(4); break;
                case 0xcb: case 0xcf: case 0xd3: ok = skip(8); break;
                case 0xcc: case 0xd0: ok = skip(1); break;
                case 0xcd: case 0xd1: ok = skip(2); break;
                // The fixed-size extensions hold 1, 2, 4, 8 or 16 data bytes, each after a type
                // byte: 2, 3, 5, 9 and 17 to skip.
                case 0xd4: ok = skip(2); break;
                case 0xd5: ok = skip(3); break;
                case 0xd6: ok = skip(5); break;
                case 0xd7: ok = skip(9); break;
                case 0xd8: ok = skip(17); break;
                case 0xdc: container = true, ok = bigEndian(2, n); break;
                case 0xdd: container = true, ok = bigEndian(4, n); break;
                case 0xde: container = true, ok = bigEndian(2, n), n *= 2; break;
                // The count is 64 bits wide, so doubling the largest 32-bit length does not
                // overflow.
                case 0xdf: container = true, ok = bigEndian(4, n), n *= 2; break;
                default: return error = "invalid byte in payload", false;  // 0xc1
            }
        }
        if (!ok) return error = "payload cut short", false;
        // An empty container is a whole value already. Pushing its 0 would make the decrement
        // below wrap to a huge count.
        if (container && n > 0) {
            // Checked before the push, so at most maxDepth containers are open at once: with 64, a
            // 65th nested one that has elements is refused.
            if (static_cast<int>(open.size()) >= maxDepth) return error = "payload nested too deep", false;
            // Every element takes at least one byte.
            if (n > size - pos) return error = "payload cut short", false;
            open.push_back(n);
            continue;
        }
        // One value is whole; it may close the containers around it.
        for (;;) {
            if (open.empty()) {
                done = true;
                break;
            }
            // The value just finished was one element of the innermost container. If that was its
            // last, the container is itself a finished value, and the loop goes on to count it in
            // its parent.
            if (--open.back() > 0) break;
            open.pop_back();
        }
    }
    // A second value after the first is refused too, since the frame carries exactly one.
    if (pos != size) return error = "bytes after the payload", false;
    return true;
}

std::optional<Frame> DecodeFrame(std::span<const std::uint8_t> bytes, std::string& error) {
    Reader r(bytes);
    std::uint8_t code = 0;
    if (!r.Byte(code)) {
        error = "empty frame";
        return std::nullopt;
    }
    Frame frame;
    // The byte may match no enumerator. The switch has no default, so such a code runs on to the
    // unknown-code error at the end.
    frame.code = static_cast<Code>(code);
    switch (frame.code) {
        case Code::JoinRoom: {
            std::uint8_t n = 0;
            // n is used for both lengths. The short-circuit keeps the order: a length is read only
            // once the field before it is complete.
            if (!r.Byte(n) || !r.Text(n, frame.reconnectionToken) || !r.Byte(n) || !r.Text(n, frame.serializerId)) {
                error = "join frame cut short";
                return std::nullopt;
            }
            return frame;  // a handshake of a synchronised state may follow; this protocol has none
        }
        case Code::Error: {
            std::int64_t errorCode = 0;
            if (!ReadNumber(r, errorCode, error)) {
                error = "error frame: " + error;
                return std::nullopt;
            }
            // An unsigned 32-bit code can exceed an int: 4294967295 is reported as 2147483647
            // rather than as a negative number.
            frame.errorCode = static_cast<int>(std::clamp<std::int64_t>(errorCode, INT32_MIN, INT32_MAX));
            std::uint8_t next = 0;
            // The message may be missing: a frame that ends after the number is valid and leaves
            // the text empty.
            if (r.Peek(next) && !ReadString(r, frame.text, error)) {
                error = "error frame: " + error;
                return std::nullopt;
            }
            return frame;
        }
        // What follows the code in these frames is not looked at.
        case Code::LeaveRoom:
        case Code::RoomState:
        case Code::RoomStatePatch:
            return frame;
        case Code::RoomData:
        case Code::RoomDataBytes: {
            std::uint8_t prefix = 0;
            if (!r.Peek(prefix)) {
                error = "message type missing";
                return std::nullopt;
            }
            if (IsStringPrefix(prefix)) {
                if (!ReadString(r, frame.text, error)) {
                    error = "message type: " + error;
                    return std::nullopt;
                }
            } else {
                std::int64_t type = 0;
                if (!ReadNumber(r, type, error)) {
                    error = "message type: " + error;
                    return std::nullopt;
                }
                // The digits alone would not tell the number 5 from the text "5"; this flag does.
                frame.numericType = true;
                frame.text = std::to_string(type);
            }
            if (frame.code == Code::RoomDataBytes || r.Left() == 0) return frame;  // raw bytes are no payload of ours
            const std::span<const std::uint8_t> payload = r.Rest();
            if (!IsSafeMessagePack(payload, MAX_PAYLOAD_DEPTH, error)) {
                error = "payload of \"" + frame.text + "\": " + error;
                return std::nullopt;
            }
            try {
                frame.message = RoomValue::from_msgpack(payload.begin(), payload.end(), /*strict*/ true,
                                                        /*allow_exceptions*/ false);
            } catch (const std::exception&) {
                // With exceptions switched off the decoder marks bad input as discarded. An
                // exception thrown all the same is given that mark too, so both meet in the check
                // below.
                frame.message = RoomValue(RoomValue::value_t::discarded);
            }
            if (frame.message.is_discarded()) {
                error = "payload of \"" + frame.text + "\" is not MessagePack the room service uses";
                return std::nullopt;
            }
            return frame;
        }
    }
    error = "unknown frame code " + std::to_string(code);
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeRoomData(std::string_view type, const RoomValue& message) {
    std::vector<std::uint8_t> out;
    out.push_back(static_cast<std::uint8_t>(Code::RoomData));
    WriteString(out, type);
    // The adapter appends to the same vector, so the payload follows the type directly with no
    // copy in between.
    RoomValue::to_msgpack(message, nlohmann::detail::output_adapter<std::uint8_t>(out));
    return out;
}

std::vector<std::uint8_t> EncodeCode(Code code) { return {static_cast<std::uint8_t>(code)}; }

} // namespace Platform::Colyseus
