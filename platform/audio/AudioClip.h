#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"

namespace Engine {
class World;
}

namespace Platform {

/// A sound clip held in memory as interleaved float samples in -1..1.
/// Loaded from PCM WAV files under resources/ (8, 16, 24 or 32-bit integer,
/// 32 or 64-bit float; plain or extensible format headers).
class AudioClip : public Engine::Asset {
public:
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    /// Sample frames per channel.
    int Samples() const { return channels > 0 ? static_cast<int>(data.size()) / channels : 0; }
    /// Seconds.
    float Length() const {
        return frequency > 0 ? static_cast<float>(Samples()) / static_cast<float>(frequency) : 0.0f;
    }

    /// Copies samples into `out`, starting at `offset`, which counts interleaved
    /// values (frame index x channels + channel). A read running past the end
    /// wraps round to the start, as reading a looping clip would. False (and
    /// `out` untouched) for an empty clip or an offset outside the clip.
    bool GetData(std::span<float> out, int offset) const;

    /// A clip made in code (tests, generated tones); null for a bad shape.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> interleaved);
    /// Reads WAV bytes; null, with the reason logged, when they are not a usable WAV.
    static std::shared_ptr<AudioClip> FromWav(std::string_view path, std::string_view bytes);

    /// A clip from the package by path without extension, or null.
    static std::shared_ptr<AudioClip> Load(Engine::World& world, std::string_view path);

private:
    int frequency = 0;
    int channels = 0;
    std::vector<float> data;
};

} // namespace Platform
