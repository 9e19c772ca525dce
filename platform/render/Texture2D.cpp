#include "platform/render/Texture2D.h"

#include "platform/engine/Console.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mips) : textureFormat(format), mipChain(mips) {
    if (w <= 0 || h <= 0 || w > MaxSize || h > MaxSize) {
        Console::Current().LogError("Texture2D: size " + std::to_string(w) + "x" + std::to_string(h) +
                                    " is not allowed; the texture is empty");
        w = h = 0;
    }
    width = w;
    height = h;
    this->format = FormatName(format);
}

std::string Texture2D::FormatName(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return "Alpha8";
    case TextureFormat::RGB24: return "RGB24";
    case TextureFormat::RGBA32: return "RGBA32";
    case TextureFormat::ARGB32: return "ARGB32";
    }
    return "RGBA32";
}

void Texture2D::EnsurePixels() const {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels.size() != count) pixels.assign(count, Rgba32{});
}

Rgba32 Texture2D::Stored(const Rgba32& p) const {
    // What the format can hold: no alpha in RGB24, only alpha in Alpha8.
    switch (textureFormat) {
    case TextureFormat::RGB24: return {p.r, p.g, p.b, 255};
    case TextureFormat::Alpha8: return {0, 0, 0, p.a};
    default: return p;
    }
}

Rgba32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    EnsurePixels();
    return pixels[static_cast<size_t>(y) * width + x];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    EnsurePixels();
    pixels[static_cast<size_t>(y) * width + x] = Stored(Rgba32::FromColor(color));
}

const std::vector<Rgba32>& Texture2D::GetPixels32() const {
    EnsurePixels();
    return pixels;
}

bool Texture2D::SetPixels32(const std::vector<Rgba32>& source) {
    if (source.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Console::Current().LogError("Texture2D.SetPixels32: " + std::to_string(source.size()) + " pixels given for a " +
                                    std::to_string(width) + "x" + std::to_string(height) + " texture");
        return false;
    }
    pixels.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) pixels[i] = Stored(source[i]);
    return true;
}

void Texture2D::Fill(const Color& color) {
    EnsurePixels();
    std::fill(pixels.begin(), pixels.end(), Stored(Rgba32::FromColor(color)));
}

bool Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    std::shared_ptr<RenderTexture> source = RenderTexture::GetActive();
    if (!source) {
        Console::Current().LogError("Texture2D.ReadPixels: no render texture is active");
        return false;
    }
    if (!source->IsCreated()) source->Create();
    EnsurePixels();
    if (w < 0 || h < 0) return false;
    for (int row = 0; row < h; ++row) {
        const int sy = y + row;
        const int dy = destY + row;
        if (sy < 0 || sy >= source->Height() || dy < 0 || dy >= height) continue;
        for (int col = 0; col < w; ++col) {
            const int sx = x + col;
            const int dx = destX + col;
            if (sx < 0 || sx >= source->Width() || dx < 0 || dx >= width) continue;
            pixels[static_cast<size_t>(dy) * width + dx] = Stored(source->GetPixel32(sx, sy));
        }
    }
    return true;
}

} // namespace Engine
