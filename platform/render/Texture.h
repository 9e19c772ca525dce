#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Resources.h"

namespace Engine {

/// One 8-bit RGBA pixel.
struct Rgba32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Rgba32&) const = default;

    static Rgba32 FromColor(const Color& c) {
        auto byte = [](float v) {
            if (!std::isfinite(v)) return uint8_t{0};
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
};

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

/// Base of every texture the render module knows: images (Texture2D, also
/// those loaded from ".texture.json" descriptors) and render targets.
/// Pixel rows run from the bottom (y = 0) up.
class Texture : public TextureAsset {
public:
    ~Texture() override = default;

    int Width() const { return width; }
    int Height() const { return height; }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    /// Largest side accepted; bigger requests are refused with an error.
    static constexpr int MaxSize = 16384;
};

} // namespace Engine
