/*
 * Manages the pixel buffer of an off-screen target, with the created flag telling whether reads
 * may index it. The active target is kept in the current world's RenderSystem; without a current
 * world there is none, and setting one does nothing.
 */
#include "platform/render/RenderTexture.h"

#include "platform/engine/Console.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

RenderTexture::RenderTexture(int w, int h, int depthBits, RenderTextureFormat format)
    : depth(depthBits), colorFormat(format) {
    width = w;
    height = h;
    // The parameter hides the inherited format string, hence this->. Default and ARGB32 share one
    // name.
    this->format = format == RenderTextureFormat::DefaultHDR ? "RGBAHalf" : "ARGB32";
}

bool RenderTexture::Create() {
    if (created) return true;
    if (width <= 0 || height <= 0 || width > MaxSize || height > MaxSize) {
        Console::Current().LogError("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " cannot be created");
        return false;
    }
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgba32{});
    created = true;
    return true;
}

void RenderTexture::Release() {
    pixels.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    pixels.shrink_to_fit();
    created = false;
}

Rgba32 RenderTexture::GetPixel32(int x, int y) const {
    if (!created || x < 0 || y < 0 || x >= width || y >= height) return {};
    // Row by row: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    return pixels[static_cast<size_t>(y) * width + x];
}

void RenderTexture::Clear(const Color& color) {
    if (!Create()) return;
    std::fill(pixels.begin(), pixels.end(), Rgba32::FromColor(color));
}

std::shared_ptr<RenderTexture> RenderTexture::GetActive() {
    World* world = World::Current();
    return world ? RenderSystem::Of(*world).activeRenderTexture : nullptr;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    if (World* world = World::Current()) RenderSystem::Of(*world).activeRenderTexture = std::move(texture);
}

} // namespace Engine
