#pragma once

#include "framework/core/visual/TextureScaleAdjuster.h"

namespace Engine {
class LineRenderer;
}

namespace ZUNT::VR {

/// Keeps a line's texture tiling proportional to the line's length.
class LineRendererTextureScaleAdjuster : public TextureScaleAdjuster {
public:
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    /// Put the length on the texture's y axis instead of x.
    bool useY = false;

    /// (L, 1), or (1, L) with useY, for a line of length L; left alone without a line.
    void ScaleReference(Engine::Vector2& scale) override;

protected:
    void OnCreate() override;
};

} // namespace ZUNT::VR
