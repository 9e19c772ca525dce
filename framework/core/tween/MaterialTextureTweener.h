#pragma once

#include <memory>
#include <string>

#include "framework/core/tween/Vector4Tweener.h"
#include "framework/core/tween/MaterialTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Moves a texture of a renderer's material: its scale is the current (x, y)
/// and its offset the current (z, w), size first, then offset. Components that
/// are not tweened keep the present (scale x, scale y, offset x, offset y).
class MaterialTextureTweener : public MaterialTweener<Vector4Tweener> {
public:
    // --- scene data -----------------------------------------------------------
    /// The texture property written.
    std::string texturePropertyName = "_MainTex";

protected:
    void UpdateTween(float value) override;
    Engine::Vector4 GetTargetValue() const override;
};

} // namespace ZUNT::VR
