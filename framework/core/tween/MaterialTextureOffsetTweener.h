#pragma once

#include <memory>
#include <string>

#include "framework/core/tween/Vector2Tweener.h"
#include "framework/core/tween/MaterialTweener.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace ZUNT::VR {

/// Moves a texture of a renderer's material: its offset is the current value;
/// components that are not tweened keep the present offset.
class MaterialTextureOffsetTweener : public MaterialTweener<Vector2Tweener> {
public:
    // --- scene data -----------------------------------------------------------
    /// The texture property written.
    std::string texturePropertyName = "_MainTex";

protected:
    void UpdateTween(float value) override;
    Engine::Vector2 GetTargetValue() const override;
};

} // namespace ZUNT::VR
