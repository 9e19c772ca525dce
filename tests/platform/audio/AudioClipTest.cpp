/*
 * Builds WAV files byte by byte in memory and checks how AudioClip decodes, refuses and reads
 * them, then how AudioSource keeps time while playing a clip. The small writers stack up: integers
 * go into chunks, chunks into a file string, and that string into FromWav, with samples read back
 * through GetData. Because the layout is fixed, the failure cases can damage a good file at known
 * byte positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

using namespace Engine;
using namespace Platform;

namespace {

// Writes the low byte first, as WAV requires, regardless of the machine's own byte order. Put32
// keeps that order by sending the low half first: 0x12345678 becomes 78 56 34 12.
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

/// A WAV file: a format chunk (plain or extensible) and a data chunk of raw bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples,
                bool extensible = false) {
    std::string fmt;
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    Put32(fmt, rate * channels * bits / 8);
    // Bytes in one frame across the channels: 16-bit stereo gives 2 * 16 / 8 = 4. The decoder
    // checks this field against channels and bits.
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, bits);
    if (extensible) {
        // The size of what follows in the extension: 2 + 4 + 2 + 14 = 22 bytes. The real format
        // moves into it, because the tag at the front now just says extensible.
        Put16(fmt, 22);
        Put16(fmt, bits);
        Put32(fmt, 0);
        Put16(fmt, format); // the sub-format GUID's first two bytes
        fmt.append(14, '\x01');
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "LIST"; // a chunk readers must skip, with a pad byte
    // The size says 3 and leaves out the pad byte that brings the chunk to an even length. A
    // reader that trusts the size alone would look for "data" one byte too early.
    Put32(body, 3);
    body += "abc";
    body.push_back('\0');
    body += "data";
    Put32(body, static_cast<uint32_t>(samples.size()));
    body += samples;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string Pcm16(const std::vector<int16_t>& values) {
    std::string s;
    for (int16_t v : values)
        Put16(s, static_cast<uint16_t>(v));
    return s;
}

std::vector<float> Read(const AudioClip& clip, int count, int offset) {
    // Prefilled with -9, which lies outside the sample range, so a value that GetData failed to
    // write stands out in the comparison.
    std::vector<float> out(static_cast<size_t>(count), -9.0f);
    EXPECT_TRUE(clip.GetData(out, offset));
    return out;
}

TEST(AudioClip, DecodesEachSampleLayout) {
    std::string float32;
    for (float f : {0.25f, -1.0f, 1.5f, -300.0f, 1.0f}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        Put32(float32, bits);
    }
    // Those two are expected as 0, whereas 2.0 and -1.0000001 are merely past full scale and are
    // held at 1 and -1.
    std::string float64;  // the two middle samples cannot be floats at all
    for (double d : {0.5, 1e300, -1e300, -0.25, 2.0, -1.0000001}) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        Put32(float64, static_cast<uint32_t>(bits));
        Put32(float64, static_cast<uint32_t>(bits >> 32));
    }
    // Integer samples are divided by half their range: 16384 / 32768 = 0.5, and 8-bit 0xC0 gives
    // (192 - 128) / 128 = 0.5. The samples column counts frames, so four stereo values are 2. Raw
    // byte strings carry an explicit length because they contain zero bytes.
    const struct {
        const char* what;
        std::string bytes;
        int channels, frequency, samples;
        std::vector<float> values;
    } cases[] = {
        {"16-bit mono",
         Wav(1, 1, 48000, 16, Pcm16({0, 16384, -32768, 32767})),
         1,
         48000,
         4,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"16-bit stereo",
         Wav(1, 2, 22050, 16, Pcm16({100, -100, 16384, -16384})),
         2,
         22050,
         2,
         {100.0f / 32768, -100.0f / 32768, 0.5f, -0.5f}},
        {"8-bit unsigned",
         Wav(1, 1, 8000, 8, std::string("\x80\xC0\x00", 3)),
         1,
         8000,
         3,
         {0.0f, 0.5f, -1.0f}},
        {"24-bit",
         Wav(1, 1, 44100, 24, std::string("\x00\x00\x40\x00\x00\x80", 6)),
         1,
         44100,
         2,
         {0.5f, -1.0f}},
        // Samples past full scale are held at it.
        {"32-bit float", Wav(3, 1, 16000, 32, float32), 1, 16000, 5, {0.25f, -1.0f, 1.0f, -1.0f, 1.0f}},
        {"64-bit float", Wav(3, 1, 16000, 64, float64), 1, 16000, 6, {0.5f, 0.0f, 0.0f, -0.25f, 1.0f, -1.0f}},
        {"extensible 16-bit", Wav(1, 1, 48000, 16, Pcm16({16384}), true), 1, 48000, 1, {0.5f}},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::FromWav(c.what, c.bytes);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->Channels(), c.channels) << c.what;
        EXPECT_EQ(clip->Frequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->Samples(), c.samples) << c.what;
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.samples) / static_cast<float>(c.frequency))
            << c.what;
        const std::vector<float> got = Read(*clip, static_cast<int>(c.values.size()), 0);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.values[i]) << c.what << " #" << i;
    }
}

TEST(AudioClip, ReadsPastTheEndWrapRoundAndBadOffsetsAreRefused) {
    // The guide's lip sync: a 1 s, 48 kHz mono clip read 2 s after it began
    // reads from the last sample, 47999, and 64 samples on from there.
    std::vector<float> ramp(48000);
    // Each sample has its own value, so a wrong index after the wrap cannot pass unnoticed.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 48000.0f;
    auto clip = AudioClip::Create("Voice", 1, 48000, ramp);
    ASSERT_TRUE(clip);
    // 2 s give 96000, beyond the clip, so the second term, 48000 - 1, is taken.
    const int position =
        std::min(static_cast<int>(2.0f * 48000 * 1), static_cast<int>(clip->Length() * 48000 * 1) - 1);
    ASSERT_EQ(position, 47999);
    const std::vector<float> got = Read(*clip, 64, position);
    EXPECT_FLOAT_EQ(got[0], ramp[47999]);
    EXPECT_FLOAT_EQ(got[1], ramp[0]) << "wraps round to the start";
    EXPECT_FLOAT_EQ(got[63], ramp[62]);

    std::vector<float> untouched(4, 7.0f);
    EXPECT_FALSE(clip->GetData(untouched, -1));
    // 48000 is one past the last valid start. Running over the end is allowed, starting there is
    // not, and a refused read leaves the buffer as it was.
    EXPECT_FALSE(clip->GetData(untouched, 48000));
    EXPECT_EQ(untouched, std::vector<float>(4, 7.0f));
    auto empty = AudioClip::Create("Empty", 2, 8000, {});
    ASSERT_TRUE(empty);
    // A clip without samples is valid, but it has no position to start from, so even offset 0 is
    // refused.
    EXPECT_FALSE(empty->GetData(untouched, 0));
    EXPECT_EQ(empty->Length(), 0.0f);
    EXPECT_FALSE(AudioClip::Create("Odd", 2, 8000, {0.0f, 1.0f, 2.0f})) << "half a stereo frame";
    EXPECT_FALSE(AudioClip::Create("Silent", 0, 8000, {}));
}

TEST(AudioClip, MalformedWavGivesNoClipAndALoggedError) {
    // A plain file is laid out as 12 header bytes, the format chunk up to byte 36, the skipped
    // chunk up to 48, the data header up to 56, then 8 sample bytes. The cuts and edits below
    // depend on these positions.
    const std::string good = Wav(1, 1, 8000, 16, Pcm16({1, 2, 3, 4}));
    std::string longData = good;
    // The ninth byte from the end is the top byte of the data size, just before the 8 sample
    // bytes.
    longData[longData.size() - 9] = '\x7F'; // the data chunk claims more than the file holds
    std::string badAlign = good;
    badAlign[32] = 3; // block size no longer channels x bytes per sample
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "no RIFF/WAVE header"},
        {"not RIFF", "RIFX" + good.substr(4), "no RIFF/WAVE header"},
        {"cut in the header", good.substr(0, 30), "runs past the end"},
        {"data too long", longData, "runs past the end"},
        {"no data chunk", good.substr(0, 36), "no data chunk"},
        {"compressed", Wav(2, 1, 8000, 4, "ab"), "is not PCM"},
        {"12-bit", Wav(1, 1, 8000, 12, "ab"), "12-bit samples"},
        {"no channels", Wav(1, 0, 8000, 16, ""), "0 channels"},
        {"no rate", Wav(1, 1, 0, 16, "ab"), "sample rate 0"},
        {"bad block size", badAlign, "block size"},
        {"half a frame", Wav(1, 2, 8000, 16, "abc"), "inside a sample frame"},
    };
    World world;
    for (const auto& c : cases) {
        ConsoleCapture capture(world.console);
        EXPECT_FALSE(AudioClip::FromWav("Audio/Broken", c.bytes)) << c.what;
        // An assertion that ends the test here, because the next line takes the first text without
        // checking that there is one.
        ASSERT_EQ(capture.Count(LogSeverity::Error), 1) << c.what;
        const std::string error = capture.Texts(LogSeverity::Error)[0];
        EXPECT_NE(error.find("Audio clip Audio/Broken"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClip, LoadsFromThePackageByPath) {
    World world;
    auto clip = AudioClip::Load(world, "Audio/Test/Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Tone");
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    float peak = 0.0f;
    std::vector<float> block(64);
    // 0.25 s at 8000 Hz are 2000 samples, not a multiple of 64. The last block starts at 1984 and
    // wraps for its final 48 values, which cannot change the peak.
    for (int at = 0; at < clip->Samples(); at += 64) {
        ASSERT_TRUE(clip->GetData(block, at));
        for (float v : block)
            peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(peak, 0.5f, 0.01f) << "a half-scale tone";
    EXPECT_EQ(world.resources.Load<AudioClip>("Audio/Test/Tone"), clip) << "cached";
    EXPECT_FALSE(AudioClip::Load(world, "Audio/Test/Missing"));
}

TEST(AudioSource, PlaysForTheClipsLengthOnTheUnscaledClock) {
    World world;
    SceneObject* voice = world.CreateObject("Voice");
    auto* source = voice->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "nothing to play without a clip";

    source->clip = AudioClip::Create("Half", 1, 100, std::vector<float>(50, 0.0f));
    source->SetVolume(3.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(0.0f);
    // Game time stands still from here on, yet the source must go on playing, even at volume 0.
    world.time.timeScale = 0.0f;
    source->Play();
    world.RunSeconds(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);
    world.RunSeconds(0.3);
    EXPECT_FALSE(source->IsPlaying());
    // 0.55 s have passed on a clip of 50 / 100 = 0.5 s. Time stays at the clip's end instead of
    // running on or going back to 0.
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);

    source->loop = true;
    source->Play();
    world.RunSeconds(0.75);
    EXPECT_TRUE(source->IsPlaying());
    // With loop set, 0.75 s over a 0.5 s clip leave 0.25 s into the second pass.
    EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);
    source->Pause();
    world.RunSeconds(1.0);
    EXPECT_NEAR(source->Time(), 0.25f, 1e-3f) << "paused";
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Unlike Pause, which keeps the position, deactivation also sets Time back to 0.
    voice->SetActive(false);
    EXPECT_FALSE(source->IsPlaying()) << "deactivation stops it";
    EXPECT_EQ(source->Time(), 0.0f);
}

} // namespace
