#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace Engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32 };

/// An image with a pixel buffer that code can read and write. The buffer is
/// made on first use, cleared to transparent black. A size outside
/// 1..Texture::MaxSize is refused with an error and gives an empty texture.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    TextureFormat Format() const { return textureFormat; }
    bool MipChain() const { return mipChain; }

    /// Out-of-range coordinates read transparent black (and write nothing).
    Color GetPixel(int x, int y) const;
    Rgba32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    const std::vector<Rgba32>& GetPixels32() const;
    /// Refused (with an error) unless the array has width × height pixels.
    bool SetPixels32(const std::vector<Rgba32>& pixels);
    void Fill(const Color& color);

    /// Copies the rectangle (x, y, w, h) of the active render texture to
    /// (destX, destY) here. Parts outside either texture are left out; no
    /// active render texture is an error and copies nothing.
    bool ReadPixels(int x, int y, int w, int h, int destX, int destY);

    /// Uploads the pixels (headless: counts the uploads).
    void Apply() { ++applyCount; }
    int ApplyCount() const { return applyCount; }

    static std::string FormatName(TextureFormat format);
    /// Reads a ".texture.json" descriptor ({"width", "height", "format"}), so that
    /// loaded images go wherever a texture can: null, with the reason logged, when
    /// it is not a JSON object or its size is not allowed.
    static std::shared_ptr<Texture2D> FromDescriptor(std::string_view path, std::string_view bytes);

private:
    void EnsurePixels() const;
    Rgba32 Stored(const Rgba32& p) const;

    TextureFormat textureFormat;
    bool mipChain;
    mutable std::vector<Rgba32> pixels;
    int applyCount = 0;
};

} // namespace Engine
