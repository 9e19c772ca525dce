#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture.h"

namespace Engine {

enum class RenderTextureFormat { ARGB32, Default, DefaultHDR };

/// An off-screen target a camera renders into. Its pixels exist once it is
/// created (Create, or the first render into it) and go with Release.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    int Depth() const { return depth; }
    RenderTextureFormat ColorFormat() const { return colorFormat; }

    /// False (with an error) for a size outside 1..Texture::MaxSize.
    bool Create();
    void Release();
    bool IsCreated() const { return created; }

    Rgba32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    const std::vector<Rgba32>& Pixels() const { return pixels; }
    /// Fills the whole target (creating it when needed).
    void Clear(const Color& color);

    /// The render texture that reads (Texture2D::ReadPixels) take their pixels
    /// from, in the current world; null for none.
    static std::shared_ptr<RenderTexture> GetActive();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    int depth;
    RenderTextureFormat colorFormat;
    bool created = false;
    std::vector<Rgba32> pixels;
};

} // namespace Engine
