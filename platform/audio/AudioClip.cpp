/*
 * Turns WAV bytes into clips of interleaved float samples and copies samples back out. FromWav
 * walks the chunks, checks the format they describe, converts the samples one by one with Decode
 * and passes them to Create, which checks the shape and fills the clip. The format checks must
 * come before decoding, because Decode reads through a bare pointer and relies on its caller for
 * the sample size and bounds.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/engine/Console.h"
#include "platform/engine/World.h"

namespace Platform {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 16;
// The limit also keeps an accepted rate well inside int, to which FromWav casts it.
constexpr uint32_t MAX_FREQUENCY = 768000;

// Reads two bytes, low byte first, whatever the byte order of the host. The casts to uint8_t stop
// a char of 0x80 or more from being sign-extended over the other byte: 0x80 0xBB gives 0xBB80,
// which is 48000. The caller makes sure that at + 1 is inside the view.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(std::string_view b, size_t at) {
    // The upper half is widened to unsigned before the shift, so a set top bit does not land in
    // the sign of an int.
    return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

/// One sample at p of the given layout, in -1..1.
float Decode(const unsigned char* p, uint16_t format, int bits) {
    if (format == FORMAT_FLOAT) {
        // Float files may go past full scale; what is past it plays as full scale.
        if (bits == 32) {
            float f;
            // Copied out rather than read through a float pointer, since a sample can sit at an
            // unaligned address.
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
        double d;
        std::memcpy(&d, p, 8);
        // Beyond float's range the conversion is undefined; such a sample is as unusable as a NaN.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return 0.0f;
        return static_cast<float>(std::clamp(d, -1.0, 1.0));
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // about 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
        int32_t v = p[0] | p[1] << 8 | p[2] << 16;
        // Extends the sign of a 24-bit value by hand: FF FF FF is read as 16777215 and becomes -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: {
        // This is the 32-bit case. The bytes are joined as unsigned because a top byte of 0x80 or
        // more, shifted by 24, does not fit a signed int.
        const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        return static_cast<float>(static_cast<double>(static_cast<int32_t>(u)) / 2147483648.0);
    }
    }
}

} // namespace

bool AudioClip::GetData(std::span<float> out, int offset) const {
    if (data.empty() || offset < 0 || static_cast<size_t>(offset) >= data.size()) return false;
    size_t at = static_cast<size_t>(offset);
    for (float& v : out) {
        v = data[at];
        // The wrap also serves an output longer than the clip: with 4 values and offset 3, six
        // outputs take indices 3, 0, 1, 2, 3, 0.
        if (++at == data.size()) at = 0;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> interleaved) {
    // The channel test comes first so that the remainder is never taken by zero. An empty vector
    // passes and makes a clip without samples.
    if (channels < 1 || channels > MAX_CHANNELS || frequency < 1 ||
        interleaved.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(name);
    clip->channels = channels;
    clip->frequency = frequency;
    clip->data = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view path, std::string_view bytes) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Engine::Console::Current().LogError("Audio clip " + std::string(path) +
                                            " is not a usable WAV file: " + why);
        return nullptr;
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("no RIFF/WAVE header");

    bool haveFormat = false;
    uint16_t format = 0, channelCount = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view samples;
    bool haveData = false;
    size_t at = 12;
    // A chunk needs 8 bytes of id and size; a shorter tail ends the walk without an error.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // The loop condition keeps body within the file, so the subtraction cannot go below zero,
        // and comparing this way avoids a sum that could overflow.
        if (size > bytes.size() - body)
            return fail("chunk \"" + std::string(id) + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return fail("the format chunk is too short");
            format = U16(bytes, body);
            channelCount = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            blockAlign = U16(bytes, body + 12);
            bits = U16(bytes, body + 14);
            if (format == FORMAT_EXTENSIBLE) {
                if (size < 40) return fail("the extensible format chunk is too short");
                format = U16(bytes, body + 24); // the sub-format GUID begins with the plain format code
            }
            haveFormat = true;
        } else if (id == "data") {
            samples = bytes.substr(body, size);
            haveData = true;
        }
        // A chunk of size 5 moves on by 6 bytes. If the last chunk lacks its padding byte, the
        // position lands just past the end and the loop stops.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }
    // Tested after the walk, so the two chunks may come in either order with unknown ones between
    // them.
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != FORMAT_PCM && format != FORMAT_FLOAT)
        return fail("format " + std::to_string(format) + " is not PCM");
    const bool bitsOk = format == FORMAT_PCM ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                             : (bits == 32 || bits == 64);
    if (!bitsOk) return fail(std::to_string(bits) + "-bit samples are not supported");
    if (channelCount < 1 || channelCount > MAX_CHANNELS)
        return fail(std::to_string(channelCount) + " channels");
    if (rate < 1 || rate > MAX_FREQUENCY) return fail("sample rate " + std::to_string(rate));
    const int bytesPerSample = bits / 8;
    // For 16-bit stereo this expects 2 x 2 = 4 bytes. As both factors are at least 1 by now, a
    // match also rules out a zero divisor in the remainder below.
    if (blockAlign != channelCount * bytesPerSample)
        return fail("the block size does not match the channels and sample size");
    if (samples.size() % blockAlign != 0) return fail("the data chunk ends inside a sample frame");

    std::vector<float> values;
    values.reserve(samples.size() / static_cast<size_t>(bytesPerSample));
    const auto* p = reinterpret_cast<const unsigned char*>(samples.data());
    for (size_t i = 0; i + static_cast<size_t>(bytesPerSample) <= samples.size();
         i += static_cast<size_t>(bytesPerSample))
        values.push_back(Decode(p + i, format, bits));
    // The data holds whole frames by now, so the number of values is a multiple of the channel
    // count, as Create requires.
    return Create(std::string(path), channelCount, static_cast<int>(rate), std::move(values));
}

std::shared_ptr<AudioClip> AudioClip::Load(Engine::World& world, std::string_view path) {
    return world.resources.Load<AudioClip>(path);
}

} // namespace Platform
