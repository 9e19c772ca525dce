#pragma once

// One fuzz target per reader of outside input. Under libFuzzer (the fuzz preset)
// a target is the program's entry point; in the ordinary test build every target
// registers under its name instead, so that one replay program runs the
// committed regression inputs of all of them.
//
//     MORV_FUZZ_TARGET(saved_document) {
//         ...read data[0..size), check what must hold...
//         return 0;
//     }
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace MorvFuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

/// Replay build: adds a target to the table the replay program runs from.
bool Register(const char* name, Target target);

/// A property the input broke: printed, then the process aborts so that the fuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what);

inline void Require(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Reads fixed-size values off the front of the input; past the end everything reads as zero.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool Empty() const { return at >= size; }
    std::uint8_t Byte() { return at < size ? data[at++] : 0; }
    template <class T>
    T Raw() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes) b = Byte();
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::int32_t Int() { return Raw<std::int32_t>(); }
    /// Any bit pattern, NaNs and infinities included.
    float Float() { return Raw<float>(); }
    /// A text of up to 255 bytes, its length first.
    std::string Text() {
        std::string out;
        for (std::uint8_t n = Byte(); n > 0 && !Empty(); --n) out += static_cast<char>(Byte());
        return out;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

} // namespace MorvFuzz

#ifdef MORV_FUZZ_REPLAY
#define MORV_FUZZ_TARGET(name)                                                                          \
    static int MorvFuzzOne_##name(const std::uint8_t* data, std::size_t size);                         \
    [[maybe_unused]] static const bool morvFuzzRegistered_##name = MorvFuzz::Register(#name, MorvFuzzOne_##name); \
    static int MorvFuzzOne_##name(const std::uint8_t* data, std::size_t size)
#else
#define MORV_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
