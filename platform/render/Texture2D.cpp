/*
 * Holds an image whose pixel buffer is allocated on first use, and builds such images from JSON
 * descriptors. Writes pass through Stored, which reduces a pixel to what the texture's format can
 * hold, so reads give back the reduced value. ReadPixels fills the buffer from the current world's
 * active render texture, which must be set beforehand.
 */
#include "platform/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Console.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

Texture2D::Texture2D(int w, int h, TextureFormat format, bool mips) : textureFormat(format), mipChain(mips) {
    if (w <= 0 || h <= 0 || w > MaxSize || h > MaxSize) {
        Console::Current().LogError("Texture2D: size " + std::to_string(w) + "x" + std::to_string(h) +
                                    " is not allowed; the texture is empty");
        // With both sides at zero, no coordinate passes the range checks, so pixel reads and
        // writes on the empty texture do nothing.
        w = h = 0;
    }
    width = w;
    height = h;
    this->format = FormatName(format);
}

namespace {

TextureFormat ParseFormat(const std::string& name) {
    if (name == "Alpha8") return TextureFormat::Alpha8;
    if (name == "RGB24") return TextureFormat::RGB24;
    if (name == "ARGB32") return TextureFormat::ARGB32;
    // Unknown names fall back to RGBA32 instead of failing the load.
    return TextureFormat::RGBA32;
}

} // namespace

std::shared_ptr<Texture2D> Texture2D::FromDescriptor(std::string_view path, std::string_view bytes) {
    // Exceptions are turned off here, so malformed text comes back as a discarded value for the
    // check below.
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Console::Current().LogError("Texture descriptor '" + std::string(path) + "' is not a JSON object");
        return nullptr;
    }
    // Whole numbers only; anything else (a fraction, a string, a number no int holds) is no size.
    auto number = [&json](const char* key) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return 0;
        // Compared at 64 bits before narrowing: 4294967297 cut to 32 bits would otherwise pass as
        // 1.
        const auto value = it->get<int64_t>();
        return value > 0 && value <= MaxSize ? static_cast<int>(value) : 0;
    };
    const int width = number("width");
    const int height = number("height");
    std::string format = "RGBA32";
    if (auto it = json.find("format"); it != json.end() && it->is_string()) format = it->get<std::string>();
    if (width <= 0 || height <= 0) {
        Console::Current().LogError("Texture descriptor '" + std::string(path) + "' has an invalid size");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height, ParseFormat(format), true);
    // Replaces the name set by the constructor with the descriptor's own text, so an unrecognised
    // format keeps its name while its pixels are stored as RGBA32.
    texture->format = format;
    return texture;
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

// Const because reads call it too; pixels is mutable for this. Once the size matches, later calls
// leave the contents alone.
void Texture2D::EnsurePixels() const {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (pixels.size() != count) pixels.assign(count, Rgba32{});
}

// For example, (10, 20, 30, 40) is stored as (10, 20, 30, 255) in RGB24 and as (0, 0, 0, 40) in
// Alpha8.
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
    // The source may be this texture's own GetPixels32 result: the size then already matches, so
    // resize does not move the buffer being read.
    pixels.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) pixels[i] = Stored(source[i]);
    return true;
}

void Texture2D::Fill(const Color& color) {
    EnsurePixels();
    std::fill(pixels.begin(), pixels.end(), Stored(Rgba32::FromColor(color)));
}

// Clipping leaves pixels out without shifting the rest: with x = -1, w = 3 and destX = 0, column 0
// here keeps its old value and columns 1 and 2 take source columns 0 and 1. The result is true
// even when nothing overlaps.
bool Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    std::shared_ptr<RenderTexture> source = RenderTexture::GetActive();
    if (!source) {
        Console::Current().LogError("Texture2D.ReadPixels: no render texture is active");
        return false;
    }
    // A target not rendered into yet gets its buffer here and reads as transparent black.
    if (!source->IsCreated()) source->Create();
    EnsurePixels();
    // A negative size fails without a log entry, while a zero size copies nothing and succeeds.
    if (w < 0 || h < 0) return false;
    for (int row = 0; row < h; ++row) {
        const int sy = y + row;
        const int dy = destY + row;
        // Both values depend on the row alone, so one test skips the whole row.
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
